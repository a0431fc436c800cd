#include "core/keyword_matcher.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/caseless_sets.h"
#include "core/literal_scanner.h"
#include "core/regex.h"
#include "core/utf16.h"
#include "core/utf8.h"

namespace brevado {

namespace {

// Characters besides the bar that make a pattern more than the text it spells, read anywhere
// outside a character class; ] and } are taken as well, which the engine reads literally there. And
// the line breaks of the any-newline convention: the engine searches a text differently at a CR LF
// when the pattern holds one.
bool IsSpecial(char32_t character) {
  constexpr std::u32string_view Special = U"\\^$.[]()?*+{}\n\v\f\r\u0085\u2028\u2029";
  return Special.find(character) != std::u32string_view::npos;
}

// The alternatives of a pattern in which each one is plain text, in list order, each as its
// characters; none when any alternative is more. An empty alternative is left out: it never
// makes a match, because no search accepts an empty one.
std::optional<std::vector<std::u32string>> PlainWords(std::string_view pattern) {
  // The engine compiles the pattern in this form when it is not well-formed.
  const std::string source = WellFormedUtf8(pattern);
  std::vector<std::u32string> words(1);
  for (std::size_t at = 0; at < source.size();) {
    const Utf8Sequence sequence = DecodeUtf8(source, at);
    at += sequence.length;
    if (sequence.code_point == '|') {
      words.emplace_back();
    } else if (IsSpecial(sequence.code_point)) {
      return std::nullopt;
    } else {
      words.back().push_back(sequence.code_point);
    }
  }
  std::erase_if(words, [](const std::u32string& word) { return word.empty(); });
  return words;
}

// The class of every character that the words' characters match, in code-point order, when the
// engine matches those as an equivalence: each character matches itself, and any two match the
// same characters or none in common. Nothing otherwise.
std::optional<std::vector<CharacterClass>> ClassesOf(const std::vector<char32_t>& characters) {
  const std::map<char32_t, std::vector<char32_t>> matches = CaselessMatches(characters);
  std::vector<CharacterClass> class_of;
  std::uint32_t classes = 0;
  std::map<std::vector<char32_t>, std::uint32_t> class_of_set;
  for (const char32_t character : characters) {
    const auto found = matches.find(character);
    if (found == matches.end()) {
      class_of.push_back({character, ++classes});
      continue;
    }
    const std::vector<char32_t>& matched = found->second;
    if (!std::binary_search(matched.begin(), matched.end(), character)) return std::nullopt;
    const auto [set_class, added] = class_of_set.try_emplace(matched, classes + 1);
    if (!added) continue;  // its characters are in already
    ++classes;
    for (const char32_t other : matched) class_of.push_back({other, set_class->second});
  }
  // A character that two different classes hold matches the characters of both.
  std::sort(class_of.begin(), class_of.end());
  const auto in_two = std::adjacent_find(
      class_of.begin(), class_of.end(),
      [](const CharacterClass& a, const CharacterClass& b) { return a.character == b.character; });
  if (in_two != class_of.end()) return std::nullopt;
  return class_of;
}

// A scan for the pattern when it is a list of plain words whose characters form clean classes;
// null otherwise: the engine then counts.
std::unique_ptr<const LiteralScanner> LiteralScannerFor(std::string_view pattern,
                                                        std::size_t window) {
  if (pattern.empty()) return nullptr;  // the engine raises its own error for it
  const std::optional<std::vector<std::u32string>> words = PlainWords(pattern);
  if (!words) return nullptr;

  std::vector<char32_t> characters;
  for (const std::u32string& word : *words) {
    characters.insert(characters.end(), word.begin(), word.end());
  }
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  const std::optional<std::vector<CharacterClass>> class_of = ClassesOf(characters);
  if (!class_of) return nullptr;

  CharacterClasses classes(*class_of);
  std::vector<std::vector<std::uint32_t>> word_classes;
  for (const std::u32string& word : *words) {
    auto& classes_of_word = word_classes.emplace_back();
    for (const char32_t character : word) classes_of_word.push_back(classes.Of(character));
  }
  return std::make_unique<const LiteralScanner>(std::move(classes), word_classes, window);
}

}  // namespace

KeywordMatcher::KeywordMatcher(std::string pattern)
    : KeywordMatcher(std::move(pattern), LiteralScanner::DefaultWindow) {}

KeywordMatcher::KeywordMatcher(std::string pattern, std::size_t scan_window)
    : pattern_(std::move(pattern)), literals_(LiteralScannerFor(pattern_, scan_window)) {}

KeywordMatcher::~KeywordMatcher() = default;
KeywordMatcher::KeywordMatcher(KeywordMatcher&&) noexcept = default;
KeywordMatcher& KeywordMatcher::operator=(KeywordMatcher&&) noexcept = default;

std::int32_t KeywordMatcher::CountMatches(std::string_view text) const {
  if (literals_ == nullptr) return CountRegexMatches(text, pattern_);
  // The engine, too, searches a text that is not well-formed in this form.
  if (!IsStrictUtf8(text)) return literals_->Count(WellFormedUtf8(text));
  return literals_->Count(text);
}

}  // namespace brevado
