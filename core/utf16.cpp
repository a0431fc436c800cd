#include "core/utf16.h"

#include <cstdint>

namespace brevado {

namespace {

constexpr char16_t ReplacementCharacter = 0xFFFD;

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xE000; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

void AppendUtf8(std::string& out, std::uint32_t code_point) {
  auto byte = [&out](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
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
    byte(0xF0 | (code_point >> 18));
    byte(0x80 | ((code_point >> 12) & 0x3F));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, std::uint32_t code_point) {
  if (code_point < 0x10000) {
    out.push_back(static_cast<char16_t>(code_point));
  } else {
    code_point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
  }
}

// The length of the sequence that starts with lead, and the bits the lead carries.
struct Lead {
  std::size_t length;
  std::uint32_t bits;
  std::uint32_t minimum;  // smallest code point the length may encode (no overlong forms)
};

Lead DecodeLead(unsigned char lead) {
  if (lead < 0x80) return {1, lead, 0};
  if (lead >= 0xC2 && lead < 0xE0) return {2, lead & 0x1Fu, 0x80};
  if (lead >= 0xE0 && lead < 0xF0) return {3, lead & 0x0Fu, 0x800};
  if (lead >= 0xF0 && lead < 0xF5) return {4, lead & 0x07u, 0x10000};
  return {0, 0, 0};
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const Lead lead = DecodeLead(static_cast<unsigned char>(text[at]));
    std::uint32_t code_point = lead.bits;
    bool valid = lead.length != 0 && at + lead.length <= text.size();
    for (std::size_t i = 1; valid && i < lead.length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      valid = (next & 0xC0) == 0x80;
      code_point = (code_point << 6) | (next & 0x3Fu);
    }
    valid = valid && code_point >= lead.minimum && code_point <= 0x10FFFF;
    if (valid) {
      AppendUtf16(out, code_point);
      at += lead.length;
    } else {
      out.push_back(ReplacementCharacter);
      ++at;
    }
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::uint32_t unit = text[at];
    const bool high = unit >= 0xD800 && unit < 0xDC00;
    if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000) {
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
