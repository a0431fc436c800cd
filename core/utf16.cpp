/*
 * Converts between UTF-8 and UTF-16 one code point at a time through DecodeUtf8 and AppendUtf8.
 * Each byte that cannot be decoded becomes U+FFFD, and surrogates are carried across unpaired.
 * WellFormedUtf8 goes to UTF-16 and back so that the surrogates can be checked for pairing in
 * between.
 */
#include "core/utf16.h"

#include <cstdint>

#include "core/utf8.h"

namespace brevado {

namespace {

constexpr char16_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

void AppendUtf16(std::u16string& out, std::uint32_t code_point) {
  if (code_point < 0x10000) {
    out.push_back(static_cast<char16_t>(code_point));
  } else {
    // Example: U+1F600 less 0x10000 is 0xF600, which gives the high unit 0xD800 + 0x3D = 0xD83D
    // and the low unit 0xDC00 + 0x200 = 0xDE00.
    code_point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
  }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  // One unit per byte is enough: no sequence yields more UTF-16 units than it has bytes.
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const Utf8Sequence sequence = DecodeUtf8(text, at);
    if (sequence.length != 0) {
      AppendUtf16(out, sequence.code_point);
      at += sequence.length;
    } else {
      out.push_back(ReplacementCharacter);
      // Only one byte is skipped, so the next byte can still begin a sequence.
      ++at;
    }
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char32_t unit = text[at];
    const bool high = unit >= 0xD800 && unit < 0xDC00;
    if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000) {
      // A high unit followed by a low unit joins into one code point above U+FFFF, which is
      // written as four bytes.
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00u));
      ++at;
    } else {
      AppendUtf8(out, unit);  // lone surrogates too, as three bytes
    }
  }
  return out;
}

// Every stray byte became U+FFFD already on its way into UTF-16.
std::string WellFormedUtf8(std::string_view text) {
  std::u16string wide = Utf16FromUtf8(text);
  for (std::size_t at = 0; at < wide.size(); ++at) {
    // A high and a low surrogate that arrived as two three-byte sequences are kept as a pair here,
    // and Utf8FromUtf16 writes them back as one four-byte character.
    if (!IsSurrogate(wide[at])) continue;
    const bool paired = IsHighSurrogate(wide[at]) && at + 1 < wide.size() &&
                        IsSurrogate(wide[at + 1]) && !IsHighSurrogate(wide[at + 1]);
    if (paired) {
      ++at;
    } else {
      wide[at] = ReplacementCharacter;
    }
  }
  return Utf8FromUtf16(wide);
}

}  // namespace brevado
