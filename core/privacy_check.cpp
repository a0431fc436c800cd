#include "core/privacy_check.h"

#include <charconv>

namespace brevado {

std::int32_t CountPrivacyHits(std::string_view text, std::string_view pattern) {
  const std::int32_t keyword_hits = CountRegexMatches(text, pattern);
  return keyword_hits + CountElevenProofNumbers(text);
}

std::int32_t CountElevenProofNumbers(std::string_view text) {
  std::int32_t count = 0;
  Regex("\\d{9}").ForEachMatch(text, [&count](std::string_view digits) {
    std::uint32_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (IsElevenProof(number)) ++count;
  });
  return count;
}

bool IsElevenProof(std::uint32_t number) {
  const std::uint32_t last = number % 10;
  std::uint64_t sum = 0;
  std::uint64_t weight = 2;
  for (std::uint32_t rest = number / 10; rest > 0; rest /= 10) sum += (rest % 10) * weight++;
  return last == sum % 11;
}

}  // namespace brevado
