#include "core/caseless_sets.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "core/regex.h"
#include "core/utf8.h"

namespace brevado {

namespace {

// Alternatives per probe pattern: the engine refuses a compiled pattern above 64 KiB.
constexpr std::size_t ProbeAlternatives = 1000;

// Every Unicode scalar value whose UTF-8 form begins with one of the bytes, once, in order.
// Letters that match each other mostly begin alike, so this is a few kilobytes where all of
// Unicode takes 4.4 MB.
std::string CharactersBeginningWith(const std::bitset<256>& first_bytes) {
  std::string text;
  for (char32_t lead = 0; lead < first_bytes.size(); ++lead) {
    if (!first_bytes[lead]) continue;
    char32_t first = 0, last = 0;
    if (lead < 0x80) {
      first = last = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      first = (lead - 0xC0) << 6, last = first + 0x3F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      first = std::max<char32_t>((lead - 0xE0) << 12, 0x800), last = ((lead - 0xE0) << 12) + 0xFFF;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      first = std::max<char32_t>((lead - 0xF0) << 18, 0x10000);
      last = std::min<char32_t>(((lead - 0xF0) << 18) + 0x3FFFF, 0x10FFFF);
    } else {
      continue;  // a continuation byte, or no character begins with it
    }
    for (char32_t code_point = first; code_point <= last; ++code_point) {
      if (!IsSurrogate(code_point)) AppendUtf8(text, code_point);
    }
  }
  return text;
}

std::set<char32_t> MatchedCharacters(Regex& probe, std::string_view subject) {
  std::set<char32_t> matched;
  probe.ForEachMatch(subject, [&matched](std::string_view match) {
    matched.insert(DecodeUtf8(match, 0).code_point);
  });
  return matched;
}

// First every character that any of them matches, from the few characters that a match of
// their alternation can begin with; then what each one matches among those.
std::map<char32_t, std::vector<char32_t>> Probe(const std::vector<char32_t>& characters) {
  std::set<char32_t> candidates;
  for (std::size_t begin = 0; begin < characters.size(); begin += ProbeAlternatives) {
    const std::size_t end = std::min(characters.size(), begin + ProbeAlternatives);
    std::string alternation;
    for (std::size_t i = begin; i < end; ++i) {
      if (i != begin) alternation += '|';
      AppendUtf8(alternation, characters[i]);
    }
    Regex probe(alternation);
    candidates.merge(MatchedCharacters(probe, CharactersBeginningWith(probe.FirstBytes())));
  }
  std::string subject;
  for (const char32_t candidate : candidates) AppendUtf8(subject, candidate);

  std::map<char32_t, std::vector<char32_t>> matches;
  for (const char32_t character : characters) {
    std::string pattern;
    AppendUtf8(pattern, character);
    Regex probe(pattern);
    const std::set<char32_t> matched = MatchedCharacters(probe, subject);
    matches[character].assign(matched.begin(), matched.end());
  }
  return matches;
}

// The engine's answer for a character stays the same while the process runs, so each character
// is asked about once.
struct KnownMatches {
  std::mutex mutex;
  std::map<char32_t, std::vector<char32_t>> matches;
};

KnownMatches& Known() {
  static KnownMatches known;
  return known;
}

}  // namespace

std::map<char32_t, std::vector<char32_t>> CaselessMatches(const std::vector<char32_t>& characters) {
  auto& [mutex, known] = Known();
  const std::lock_guard lock(mutex);
  std::vector<char32_t> unknown;
  for (const char32_t character : characters) {
    if (!known.contains(character)) unknown.push_back(character);
  }
  known.merge(Probe(unknown));
  std::map<char32_t, std::vector<char32_t>> matches;
  for (const char32_t character : characters) matches.emplace(character, known.at(character));
  return matches;
}

void ForgetCaselessMatches() {
  auto& [mutex, known] = Known();
  const std::lock_guard lock(mutex);
  known.clear();
}

}  // namespace brevado
