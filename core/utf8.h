// Reading and writing single characters of UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brevado {

// One UTF-8 sequence: its code point and its length in bytes; length 0 where the bytes at the
// given place are no valid sequence (a stray or missing byte, an overlong form, a value above
// U+10FFFF). Surrogate code points do decode: they are how a lone UTF-16 surrogate travels in
// our strings, though strict UTF-8 has none.
struct Utf8Sequence {
  char32_t code_point;
  std::size_t length;
};

inline Utf8Sequence DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code_point = 0;
  char32_t minimum = 0;  // the smallest code point the length may carry
  if (lead >= 0xC2 && lead < 0xE0) {
    length = 2, code_point = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, code_point = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4, code_point = lead & 0x07u, minimum = 0x10000;
  } else {
    return {0, 0};
  }
  if (at + length > text.size()) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
    code_point = (code_point << 6) | (byte(at + i) & 0x3Fu);
  }
  if (code_point < minimum || code_point > 0x10FFFF) return {0, 0};
  return {code_point, length};
}

inline bool IsSurrogate(char32_t code_point) { return code_point >= 0xD800 && code_point < 0xE000; }

// Whether the byte continues a character rather than beginning one.
inline bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Whether the text is strict UTF-8 (no surrogates), as the regular-expression engine requires.
bool IsStrictUtf8(std::string_view text);

// Writes any code point below U+110000, a surrogate too (as three bytes).
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace brevado
