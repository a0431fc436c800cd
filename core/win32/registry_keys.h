// Opening registry keys and writing their values, for the settings and for registration
// alike. Paths are relative to the root key given.
#pragma once

#include <windows.h>

#include <string_view>

#include "core/win32/unique_any.h"

namespace brevado {

// An empty owner when the key cannot be opened, or created.
UniqueKey OpenRegistryKey(HKEY root, std::wstring_view path, REGSAM access);
UniqueKey CreateRegistryKey(HKEY root, std::wstring_view path, REGSAM access);

// A null name is the key's default value. False when the value cannot be written.
bool WriteRegistryString(HKEY key, const wchar_t* name, std::wstring_view text);
bool WriteRegistryDword(HKEY key, const wchar_t* name, DWORD number);

}  // namespace brevado
