// Text operations on UTF-8 that give the same result as on UTF-16: every character they
// look at is ASCII, and no byte of a multi-byte UTF-8 sequence is below 0x80.
#pragma once

#include <string>
#include <string_view>

namespace brevado {

// Removes from both ends every character up to U+0020 (blanks and control characters).
std::string_view Trim(std::string_view text);

// Turns A-Z into a-z; every other character, accented letters included, stays.
std::string LowerAscii(std::string_view text);

}  // namespace brevado
