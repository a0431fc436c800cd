/*
 * Thin wrappers over the Win32 registry calls that return keys in a UniqueKey owner and turn each
 * status into true or false. Opening and creating both start from an empty owner and hand its slot
 * to the call through put(). When the call fails, the slot is dropped with release() and never
 * closed, so the caller gets an empty owner.
 */
#include "core/win32/registry_keys.h"

#include <string>

namespace brevado {

namespace {

bool WriteRegistryValue(HKEY key, const wchar_t* name, DWORD type, const void* data,
                        std::size_t size) {
  return RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data),
                        static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

}  // namespace

UniqueKey OpenRegistryKey(HKEY root, std::wstring_view path, REGSAM access) {
  UniqueKey key;
  if (RegOpenKeyExW(root, std::wstring(path).c_str(), 0, access, key.put()) != ERROR_SUCCESS) {
    key.release();  // the call may leave anything in the slot when it fails
  }
  return key;
}

UniqueKey CreateRegistryKey(HKEY root, std::wstring_view path, REGSAM access) {
  UniqueKey key;
  if (RegCreateKeyExW(root, std::wstring(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                      nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
    key.release();
  }
  return key;
}

bool WriteRegistryString(HKEY key, const wchar_t* name, std::wstring_view text) {
  const std::wstring data(text);  // with its terminating zero
  // The byte count includes the zero, so "abc" is stored as (3 + 1) * 2 = 8 bytes.
  return WriteRegistryValue(key, name, REG_SZ, data.c_str(), (data.size() + 1) * sizeof(wchar_t));
}

bool WriteRegistryDword(HKEY key, const wchar_t* name, DWORD number) {
  return WriteRegistryValue(key, name, REG_DWORD, &number, sizeof number);
}

}  // namespace brevado
