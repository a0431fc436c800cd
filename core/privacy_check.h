// The privacy content check: keyword-pattern matches plus nine-digit numbers that pass the
// 11-test of the Dutch citizen service number.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace brevado {

// A pattern that does not compile: "Error in regular expression at offset %d: %s".
class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::int32_t CountPrivacyHits(std::string_view text, std::string_view pattern);
std::int32_t CountElevenProofNumbers(std::string_view text);
bool IsElevenProof(std::uint32_t number);

}  // namespace brevado
