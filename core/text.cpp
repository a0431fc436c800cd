/*
 * Trims and lower-cases text byte by byte, so multi-byte UTF-8 characters pass through unchanged.
 */
#include "core/text.h"

namespace brevado {

namespace {
// The unsigned compare leaves every byte from 0x80 up, which all belong to multi-byte characters,
// out of the blank set.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }
}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

}  // namespace brevado
