// The privacy content check: keyword-pattern matches plus nine-digit numbers that pass the
// 11-test of the Dutch citizen service number.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/regex.h"

namespace brevado {

// Both raise RegexError for a keyword pattern that does not compile and for a search that the
// engine could not finish.
std::int32_t CountPrivacyHits(std::string_view text, std::string_view pattern);
std::int32_t CountElevenProofNumbers(std::string_view text);
bool IsElevenProof(std::uint32_t number);

}  // namespace brevado
