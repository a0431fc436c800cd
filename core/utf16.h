// Conversion between the UTF-8 used inside the add-in and the UTF-16 of Windows. Every UTF-16
// string survives the round trip, lone surrogates included (they are carried in UTF-8 the
// way WTF-8 does); a byte that is not valid UTF-8 becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace brevado {

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

// The text in strict UTF-8, as the regular-expression engine takes it: a lone surrogate and
// every stray byte become U+FFFD, the way Windows converts a lone surrogate when it turns UTF-16
// into UTF-8. A text that is already well-formed comes back unchanged.
std::string WellFormedUtf8(std::string_view text);

}  // namespace brevado
