#include "core/privacy_check.h"

#include <charconv>
#include <cstring>
#include <string>

namespace brevado {

std::int32_t CountPrivacyHits(std::string_view text, const KeywordMatcher& keywords) {
  const std::int32_t keyword_hits = keywords.CountMatches(text);
  return keyword_hits + CountElevenProofNumbers(text);
}

std::int32_t CountPrivacyHits(std::string_view text, std::string_view pattern) {
  return CountPrivacyHits(text, KeywordMatcher(std::string(pattern)));
}

namespace {

// Whether any of eight bytes is an ASCII digit: XOR with '0' turns exactly the digits into
// bytes below 10, and a subtraction then borrows into the high bit of the lowest such byte.
bool HasDigit(std::uint64_t eight) {
  constexpr std::uint64_t Ones = 0x0101010101010101u;
  const std::uint64_t offsets = eight ^ (Ones * '0');
  return ((offsets - Ones * 10) & ~offsets & (Ones * 0x80)) != 0;
}

}  // namespace

// A text that is not well-formed UTF-8 needs no repair here: the repair turns only bytes
// above 0x7F into U+FFFD, which leaves every run of digits as it was.
std::int32_t CountElevenProofNumbers(std::string_view text) {
  std::int32_t count = 0;
  std::uint32_t number = 0;
  int digits = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // Most of a mail holds no digit: eight bytes at a time while there is none.
    std::uint64_t eight = 0;
    if (at + sizeof eight <= text.size()) {
      std::memcpy(&eight, text.data() + at, sizeof eight);
      if (!HasDigit(eight)) {
        number = 0, digits = 0;
        at += sizeof eight;
        continue;
      }
    }
    const char character = text[at++];
    if (character < '0' || character > '9') {
      number = 0, digits = 0;
      continue;
    }
    number = number * 10 + static_cast<std::uint32_t>(character - '0');
    if (++digits == 9) {
      if (IsElevenProof(number)) ++count;
      number = 0, digits = 0;
    }
  }
  return count;
}

bool IsElevenProof(std::uint32_t number) {
  const std::uint32_t last = number % 10;
  std::uint64_t sum = 0;
  std::uint64_t weight = 2;
  for (std::uint32_t rest = number / 10; rest > 0; rest /= 10) sum += (rest % 10) * weight++;
  return last == sum % 11;
}

std::int32_t CountElevenProofNumbersByRegex(std::string_view text) {
  std::int32_t count = 0;
  Regex("\\d{9}").ForEachMatch(text, [&count](std::string_view digits) {
    std::uint32_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (IsElevenProof(number)) ++count;
  });
  return count;
}

}  // namespace brevado
