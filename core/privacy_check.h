// The privacy content check: keyword-pattern matches plus nine-digit numbers that pass the
// 11-test of the Dutch citizen service number.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/keyword_matcher.h"
#include "core/regex.h"

namespace brevado {

// Both raise RegexError for a keyword pattern that does not compile and for a search that the
// engine could not finish. The second prepares the pattern for this one text; a caller that
// counts with the same pattern again keeps a KeywordMatcher.
std::int32_t CountPrivacyHits(std::string_view text, const KeywordMatcher& keywords);
std::int32_t CountPrivacyHits(std::string_view text, std::string_view pattern);

// Cuts every run of ASCII digits into nine-digit pieces from its left, as a search for \d{9}
// does, and counts the pieces that pass IsElevenProof.
std::int32_t CountElevenProofNumbers(std::string_view text);
bool IsElevenProof(std::uint32_t number);

// The same count through the engine's \d{9}, kept to hold the scan against.
std::int32_t CountElevenProofNumbersByRegex(std::string_view text);

}  // namespace brevado
