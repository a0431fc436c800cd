// UTF-8 <-> UTF-16 at the Win32 edge, where wchar_t is a UTF-16 code unit.
#pragma once

#include <string>
#include <string_view>

#include "core/utf16.h"

namespace brevado {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring Wide(std::string_view text) {
  const std::u16string wide = Utf16FromUtf8(text);
  return std::wstring(wide.begin(), wide.end());
}

inline std::string Narrow(std::wstring_view text) {
  return Utf8FromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

}  // namespace brevado
