#include "core/keyword_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/caseless_sets.h"
#include "core/character_classes.h"
#include "core/privacy_check.h"

namespace brevado {
namespace {

struct Case {
  std::string text;
  std::string pattern;
  std::int32_t matches;
};

// Each case counts the same through the scan as through the engine, and as the case says.
void ExpectScannedMatches(const std::vector<Case>& cases) {
  for (const auto& [text, pattern, matches] : cases) {
    const KeywordMatcher keywords(pattern);
    EXPECT_TRUE(keywords.ScansLiterals()) << pattern;
    EXPECT_EQ(keywords.CountMatches(text), matches) << "text: " << text << "\npattern: " << pattern;
    EXPECT_EQ(CountRegexMatches(text, pattern), matches)
        << "text: " << text << "\npattern: " << pattern;
  }
}

TEST(KeywordMatcher, ScansOnlyListsOfPlainWords) {
  for (const char* plain :
       {"bsn|pati\u00EBnt|diagnose", "geheim|", "|", "e-mail|#1|a b|@ ,;'\"%&"}) {
    EXPECT_TRUE(KeywordMatcher(plain).ScansLiterals()) << plain;
  }
  for (const char* pattern : {"", "a.b", "\\d{9}", "bsn|(x)", "a*|b", "a?", "a+", "x{2}", "[ab]",
                              "^a", "a$", "a]", "a}", "a\rb", "a\u2028b", "a\u0085b"}) {
    EXPECT_FALSE(KeywordMatcher(pattern).ScansLiterals()) << pattern;
  }
}

TEST(KeywordMatcher, TakesTheEnginesOwnCaselessSets) {
  const std::map<char32_t, std::vector<char32_t>> with_others = {
      {U'k', {U'K', U'k', U'\u212A'}},
      {U'\u00E5', {U'\u00C5', U'\u00E5', U'\u212B'}},
      {U'\u00B5', {U'\u00B5', U'\u039C', U'\u03BC'}},
      {U'\u03C3', {U'\u03A3', U'\u03C2', U'\u03C3'}},
      {U'\u00DF', {U'\u00DF', U'\u1E9E'}},
      {U'i', {U'I', U'i'}},
      {U'\u00EB', {U'\u00CB', U'\u00EB'}},
      {U'\u0345', {U'\u0345', U'\u0399', U'\u03B9', U'\u1FBE'}},
      {U'\u2160', {U'\u2160', U'\u2170'}},  // cased, though no letter
      {U'\u24B6', {U'\u24B6', U'\u24D0'}},
      {U'\U00010400', {U'\U00010400', U'\U00010428'}},
  };
  // Each of these matches itself alone; the feminine ordinal is cased, with no other case.
  std::vector<char32_t> characters = {U'\u0130',     U'\u00AA', U'\u4E2D',
                                      U'\U00020000', U'\u20AC', U'7'};
  for (const auto& [character, matched] : with_others) characters.push_back(character);
  EXPECT_EQ(CaselessMatches(characters), with_others);
}

TEST(CharacterClasses, GiveEachCharacterItsOwnClassAndAnyOtherClassZero) {
  // Runs of 64 code points share a block of classes: characters at the edges of runs, and
  // characters beside them that no word has.
  const CharacterClasses classes(
      {{U'a', 1}, {U'\u0080', 2}, {U'\u00BF', 3}, {U'\u00C0', 2}, {U'\U0010FFFF', 4}});
  EXPECT_EQ(classes.count(), 5u);
  const std::vector<std::pair<char32_t, std::uint32_t>> expected = {
      {U'a', 1},      {U'b', 0},          {U'\u007F', 0},    {U'\u0080', 2},
      {U'\u0081', 0}, {U'\u00BF', 3},     {U'\u00C0', 2},    {U'\u0100', 0},
      {U'\u4E2D', 0}, {U'\U0010FFFE', 0}, {U'\U0010FFFF', 4}};
  for (const auto& [character, id] : expected) {
    EXPECT_EQ(classes.Of(character), id) << static_cast<std::uint32_t>(character);
  }
}

TEST(KeywordMatcher, MatchesLettersAsTheEngineFoldsThem) {
  ExpectScannedMatches({
      {"K k \u212A", "k", 3},
      {"S s \u017F", "S", 3},
      {"\u00C5 \u00E5 \u212B", "\u212B", 3},
      {"\u00B5 \u03BC \u039C", "\u03BC", 3},
      {"\u03C3 \u03C2 \u03A3", "\u03C2", 3},
      {"\u00DF \u1E9E ss SS", "\u00DF", 2},  // no fold to two letters
      {"\u00DF", "ss", 0},
      {"I i \u0130 \u0131", "i", 2},
      {"PATI\u00CBNT", "pati\u00EBnt", 1},
      {"\u212AILOkilo", "kilo", 2},  // a match longer in bytes than the word
  });
}

TEST(KeywordMatcher, TakesTheLeftmostMatchAndThereTheEarliestWordInTheList) {
  ExpectScannedMatches({
      {"abcd", "ab|abcd|cd", 2},  // ab, then cd: not the longer abcd
      {"abcd", "abcd|ab|cd", 1},
      {"abce", "abcd|ab", 1},
      {"abcd", "abcx|bc|cd", 1},  // bc, found on the way to abcx; cd overlaps it
      {"abcdx", "abcde|bc|cd", 1},
      {"abcd", "abcx|bcd|bc", 1},
      {"aaaa", "aa", 2},
      {"ababa", "aba", 1},
      {"ab ab", "b|ab", 2},
      {"diagnose of diagnose", "|diagnose||", 2},
      {"diagnose", "|", 0},
  });
}

TEST(KeywordMatcher, ReadsAfterAShortMatchNoFurtherForALongerWordThatBeginsWithIt) {
  // The long word comes first in the list, so at every "a" the engine tries it before the short
  // one: a scan that did the same would read on to the end of the text from every place.
  constexpr std::int32_t Long = 1 << 18, Text = 1 << 20;
  const std::string long_word = std::string(Long, 'a') + "b";
  const KeywordMatcher keywords(long_word + "|a");
  ASSERT_TRUE(keywords.ScansLiterals());
  EXPECT_EQ(keywords.CountMatches(std::string(Text, 'a')), Text);
  EXPECT_EQ(keywords.CountMatches(std::string(Text, 'A') + "B"), Text - Long + 1);
}

TEST(KeywordMatcher, CountsAcrossTheEdgesOfItsWindows) {
  // The scan notes where words start one window at a time. Here its windows are a few bytes long
  // (no shorter than four for each character of the longest word), and each text goes twice,
  // after filler one byte longer every time, so that a window's edge falls at every place in it.
  constexpr std::size_t Window = 8;
  const std::vector<Case> cases = {
      {"abcd", "ab|abcd|cd", 2},
      {"abcdx", "abcd|cdx", 1},  // the match runs on into the window where "cdx" starts
      {"x\u00E9x\u00E9", "\u00E9|x\u00E9", 2},
      {"a\U0001F600b\U0001F600", "\U0001F600b", 1},
      {"\U0001F600\U0001F600\U0001F600", "\U0001F600\U0001F600", 1},  // as long as a window
      {"\u212A\u212A\u212A\u212A", "kkkk|k", 1},  // three bytes for each letter of the word
      {"kkkkk", "\u212A\u212A|k", 3},
      {"aaaaaaaaaab", "aaaaaaaab|a", 3},  // the word is longer than the window asked for
  };
  for (const auto& [fragment, pattern, matches] : cases) {
    const KeywordMatcher keywords(pattern, Window);
    ASSERT_TRUE(keywords.ScansLiterals()) << pattern;
    for (std::size_t filler = 0; filler < 48; ++filler) {
      const std::string text = std::string(filler, '-') + fragment + "-" + fragment;
      EXPECT_EQ(keywords.CountMatches(text), 2 * matches)
          << "text: " << text << "\npattern: " << pattern;
      EXPECT_EQ(CountRegexMatches(text, pattern), 2 * matches)
          << "text: " << text << "\npattern: " << pattern;
    }
  }
}

TEST(KeywordMatcher, SearchesTextThatIsNotWellFormedAsTheEngineDoes) {
  const std::string lone_high = "\xED\xA0\x80";
  const std::string lone_low = "\xED\xB0\x80";
  ExpectScannedMatches({
      {"x\xFFy x\xC3y x" + lone_high + "y", "x\uFFFDy", 3},
      {lone_high + lone_low, "\U00010000", 1},  // the halves of one pair
      {"a\xFE"
       "b",
       "a\xFF"
       "b",
       1},
      {"\xC0\xAF", "\uFFFD\uFFFD", 1},
  });
}

TEST(KeywordMatcher, CountsAListTooLargeForTheEngine) {
  std::string pattern;
  for (int number = 10000; number < 15000; ++number) {
    pattern += (pattern.empty() ? "keyword" : "|keyword") + std::to_string(number);
  }
  EXPECT_THROW(CountRegexMatches("", pattern), RegexError);
  const KeywordMatcher keywords(pattern);
  EXPECT_EQ(keywords.CountMatches("keyword10042, KEYWORD14999 en keyword1500"), 2);
}

TEST(KeywordMatcher, RaisesForAPatternThatDoesNotCompileOnlyWhenItCounts) {
  const KeywordMatcher keywords("diagnose|(");
  EXPECT_THROW(keywords.CountMatches("diagnose"), RegexError);
}

TEST(CountElevenProofNumbers, CutsRunsWhereverTheyStart) {
  for (std::size_t offset = 0; offset < 17; ++offset) {
    const std::string text = std::string(offset, 'x') + "111222333111222333" + "x1";
    EXPECT_EQ(CountElevenProofNumbers(text), 2) << offset;
    EXPECT_EQ(CountElevenProofNumbersByRegex(text), 2) << offset;
  }
}

}  // namespace
}  // namespace brevado
