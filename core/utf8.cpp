/*
 * Checks that text is strict UTF-8 and encodes single code points; the decoding itself is
 * DecodeUtf8 in the header.
 */
#include "core/utf8.h"

#include <cstdint>
#include <cstring>

namespace brevado {

bool IsStrictUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // Mail is mostly ASCII: eight bytes at a time while no high bit is set.
    std::uint64_t eight = 0;
    // Only a full eight bytes are loaded. The tail, or any word with a high bit set, is decoded
    // one sequence at a time.
    if (at + sizeof eight <= text.size()) {
      std::memcpy(&eight, text.data() + at, sizeof eight);
      if ((eight & 0x8080808080808080u) == 0) {
        at += sizeof eight;
        continue;
      }
    }
    const Utf8Sequence sequence = DecodeUtf8(text, at);
    // Surrogates decode successfully but are rejected here, since strict UTF-8 has none.
    if (sequence.length == 0 || IsSurrogate(sequence.code_point)) return false;
    at += sequence.length;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t code_point) {
  auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xC0 | (code_point >> 6));
    byte(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    byte(0xE0 | (code_point >> 12));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  } else {
    // Example: U+1F600 becomes F0 9F 98 80.
    byte(0xF0 | (code_point >> 18));
    byte(0x80 | ((code_point >> 12) & 0x3F));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  }
}

}  // namespace brevado
