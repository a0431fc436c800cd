#include "core/caseless_sets.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/regex.h"
#include "core/utf8.h"

namespace brevado {

namespace {

// Alternatives per pattern: the engine refuses a compiled pattern above 64 KiB.
constexpr std::size_t ProbeAlternatives = 1000;

// Caseless matching pairs a character only with other cases of it, so a character that has no
// case and that no case mapping changes matches itself alone (so it is for every code point in
// the tables of PCRE2 10.42). The engine tells those apart by the same Unicode data that its
// caseless sets come from, for a whole text in one search: an ideograph, a digit or a symbol
// needs no probe of its own.
constexpr std::string_view TouchedByCase = "[\\p{Cased}\\p{Changes_When_Casemapped}]";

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

std::string Utf8(const std::vector<char32_t>& characters) {
  std::string text;
  for (const char32_t character : characters) AppendUtf8(text, character);
  return text;
}

// The characters of a text that the probe matches, in the text's order.
std::vector<char32_t> MatchedCharacters(Regex& probe, std::string_view subject) {
  std::vector<char32_t> matched;
  probe.ForEachMatch(subject, [&matched](std::string_view match) {
    matched.push_back(DecodeUtf8(match, 0).code_point);
  });
  return matched;
}

// The characters that case touches and that begin with a byte that a match of one of the cased
// characters can begin with, in code-point order: all that such a character can match.
std::string CaseCandidates(const std::vector<char32_t>& cased, Regex& touched_by_case) {
  std::bitset<256> first_bytes;
  for (std::size_t begin = 0; begin < cased.size(); begin += ProbeAlternatives) {
    const std::size_t end = std::min(cased.size(), begin + ProbeAlternatives);
    std::string alternation;
    for (std::size_t i = begin; i < end; ++i) {
      if (i != begin) alternation += '|';
      AppendUtf8(alternation, cased[i]);
    }
    first_bytes |= Regex(alternation, Regex::Jit::No).FirstBytes();
  }
  return Utf8(MatchedCharacters(touched_by_case, CharactersBeginningWith(first_bytes)));
}

// What a pattern made of each of the cased characters alone matches.
std::map<char32_t, std::vector<char32_t>> Probe(const std::vector<char32_t>& cased,
                                                Regex& touched_by_case) {
  const std::string candidates = CaseCandidates(cased, touched_by_case);
  std::map<char32_t, std::vector<char32_t>> matches;
  for (const char32_t character : cased) {
    // It searches a few hundred characters at most, far fewer than would pay for the JIT.
    Regex probe(Utf8({character}), Regex::Jit::No);
    matches.emplace(character, MatchedCharacters(probe, candidates));
  }
  return matches;
}

// The engine's answer for a character stays the same while the process runs, so each cased
// character is probed once, and the search for cased characters compiled once.
struct Known {
  std::mutex mutex;
  std::optional<Regex> touched_by_case;
  std::map<char32_t, std::vector<char32_t>> matches;
};

Known& ProcessKnown() {
  static Known known;
  return known;
}

}  // namespace

std::map<char32_t, std::vector<char32_t>> CaselessMatches(const std::vector<char32_t>& characters) {
  auto& [mutex, touched_by_case, known] = ProcessKnown();
  const std::lock_guard lock(mutex);
  if (!touched_by_case) touched_by_case.emplace(TouchedByCase);
  const std::vector<char32_t> cased = MatchedCharacters(*touched_by_case, Utf8(characters));
  std::vector<char32_t> unknown;
  for (const char32_t character : cased) {
    if (!known.contains(character)) unknown.push_back(character);
  }
  if (!unknown.empty()) known.merge(Probe(unknown, *touched_by_case));
  std::map<char32_t, std::vector<char32_t>> matches;
  for (const char32_t character : cased) {
    const std::vector<char32_t>& matched = known.at(character);
    if (matched != std::vector{character}) matches.emplace(character, matched);
  }
  return matches;
}

void ForgetCaselessMatches() {
  auto& [mutex, touched_by_case, known] = ProcessKnown();
  const std::lock_guard lock(mutex);
  touched_by_case.reset();
  known.clear();
}

}  // namespace brevado
