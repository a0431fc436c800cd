#include "core/privacy_check.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace brevado {
namespace {

struct Case {
  std::string text;
  std::string pattern;
  std::int32_t hits;
};

void ExpectHits(std::initializer_list<Case> cases) {
  for (const auto& [text, pattern, hits] : cases) {
    EXPECT_EQ(CountPrivacyHits(text, pattern), hits)
        << "text: " << text << "\npattern: " << pattern;
  }
}

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string RegexErrorMessage(std::string_view text, std::string_view pattern) {
  try {
    CountPrivacyHits(text, pattern);
  } catch (const RegexError& error) {
    return error.what();
  }
  return "no error";
}

TEST(IsElevenProof, WeighsTheFirstEightDigitsAgainstTheLast) {
  EXPECT_TRUE(IsElevenProof(111222333));   // sum 69, remainder 3
  EXPECT_FALSE(IsElevenProof(123456789));  // sum 156, remainder 2
  EXPECT_TRUE(IsElevenProof(0));
  EXPECT_TRUE(IsElevenProof(999999990));  // sum 396, remainder 0
  for (std::uint32_t number = 50; number < 60; ++number) {
    EXPECT_FALSE(IsElevenProof(number)) << number;  // a remainder of 10 never passes
  }
}

TEST(CountElevenProofNumbers, TakesNineAsciiDigitsAtATimeLeftToRight) {
  const std::pair<std::string, std::int32_t> cases[] = {
      {"", 0},
      {"abc111222333def", 1},  // no word boundary needed
      {"111 222 333", 0},
      {"111.222.333 111-222-333", 0},
      {"111222333111222333", 2},
      {"1112223330", 1},
      {"0111222333", 0},  // 011122233 fails, and the valid number inside it is never tried
      {"11122233", 0},
      {"000000000", 1},
      {"123456789", 0},
      {"\uFF11\uFF11\uFF11\uFF12\uFF12\uFF12\uFF13\uFF13\uFF13", 0},  // full-width digits
      {"\u0661\u0661\u0661\u0662\u0662\u0662\u0663\u0663\u0663", 0},  // Arabic-Indic digits
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(CountElevenProofNumbers(text), count) << text;
}

TEST(CountPrivacyHits, AddsKeywordMatchesToElevenProofNumbers) {
  ExpectHits({
      {"", "bsn", 0},
      {"Diagnose: zie BSN 111222333.", "diagnose|bsn", 3},
      {"123456789 en 111222333", "\\d{9}", 3},  // a number a keyword matches counts twice
  });
}

TEST(CountPrivacyHits, IgnoresCaseOfAsciiAndOtherLetters) {
  ExpectHits({
      {"BSN Bsn bsn bSN", "bsn", 4},
      {"PATI\u00CBNT", "pati\u00EBnt", 1},
      {"pati\u00EBnt", "PATI\u00CBNT", 1},
  });
}

TEST(CountPrivacyHits, MatchesNeverOverlapNorAreEmpty) {
  ExpectHits({
      {"aaaa", "aa", 2},
      {"diagnose of diagnose", "diagnose|", 2},
      {"diagnose", "|", 0},
      {"diagnose", "x*", 0},
  });
}

TEST(CountPrivacyHits, TreatsEveryLineBreakAsNewlineWithoutMultiLineMode) {
  ExpectHits({
      {"a\rb a\nb a\r\nb a\u0085b a\u2028b axb", "a.b", 1},
      {"a\nb", "^b", 0},
  });
}

TEST(CountPrivacyHits, ClassesKnowOnlyAsciiDigitsAndWordCharacters) {
  ExpectHits({
      {"\u0661\u0662", "\\d", 0},
      {"\u00E9\u00C9", "\\w", 0},
  });
}

TEST(CountPrivacyHits, CountsMatchesInWhichGroupsBeyondTheNinetyNinthTakePart) {
  const std::string pattern = Repeat("(k)", 120);
  const std::string text = Repeat("k", 120) + " " + Repeat("k", 120);
  EXPECT_EQ(CountPrivacyHits(text, pattern), 2);
}

TEST(CountPrivacyHits, SearchesTextThatIsNotWellFormedUtf8) {
  const std::string lone_high = "\xED\xA0\x80";  // U+D800 on its own
  const std::string lone_low = "\xED\xB0\x80";   // U+DC00 on its own
  const std::string stray = "\xFF", other_stray = "\xFE";
  ExpectHits({
      {"bsn " + lone_high + " bsn " + lone_low + " 111222333", "bsn", 3},
      {"x" + lone_high + "y x" + stray + "y", "x.y", 2},  // each is one character
      {"x" + lone_high + "\xED\xB8\x80y", "x.y", 1},      // the halves of one pair
      {"a" + lone_low + "b", "a" + lone_low + "b", 1},    // in the pattern too
      {"a" + stray + "b", "a" + other_stray + "b", 1},    // both U+FFFD
  });
}

TEST(CountPrivacyHits, FallsBackToTheInterpreterWhenTheJitStackRunsOut) {
  EXPECT_EQ(CountPrivacyHits(Repeat("ab", 50000) + "c", "(a|b)*c"), 1);
}

TEST(CountPrivacyHits, RaisesASearchThatTheEngineCannotFinish) {
  const std::string limit = "Error matching regular expression: match limit exceeded";
  // Backtracking over the words after "patient" that no "dossier" follows.
  EXPECT_EQ(RegexErrorMessage("De patient heeft vandaag zijn verwijzing ontvangen, maar dit "
                              "blijft geheim.",
                              "patient(\\s*\\w+)*\\s*dossier|geheim"),
            limit);
  // Matches found before the failing search do not make a count either.
  EXPECT_EQ(RegexErrorMessage("hit " + Repeat("a", 40) + "c hit b", "hit|(a+)+b"), limit);
  // A nested repeat keeps a frame for every character it passes.
  EXPECT_EQ(RegexErrorMessage(Repeat("a", 1 << 20), "(a|aa)+$"),
            "Error matching regular expression: heap limit exceeded");
}

TEST(CountPrivacyHits, RaisesAtAMatchThatEndsInsideACharacter) {
  ExpectHits({
      {"abc", "\\C", 3},  // one byte at a time, and ASCII has no more
      {"\u00E9\u00E9", "\\C\\C", 2},
  });
  // No search can start inside a character: the text after it goes unsearched.
  const std::string bad_offset = "Error matching regular expression: bad offset into UTF string";
  EXPECT_EQ(RegexErrorMessage("a\u00E9 a\u00E9", "a\\C"), bad_offset);
  EXPECT_EQ(RegexErrorMessage("\u4E2D", "\\C"), bad_offset);
  EXPECT_EQ(RegexErrorMessage("bsn \U0001F600", "bsn|\\C\\C"), bad_offset);
}

TEST(CountPrivacyHits, RaisesTheEngineErrorForAPatternThatDoesNotCompile) {
  const std::string missing =
      "Error in regular expression at offset 1: missing closing parenthesis";
  EXPECT_EQ(RegexErrorMessage("", "("), missing);
  EXPECT_EQ(RegexErrorMessage("diagnose", "("), missing);
  EXPECT_EQ(RegexErrorMessage("diagnose", "diagnose|("),
            "Error in regular expression at offset 10: missing closing parenthesis");
  EXPECT_EQ(RegexErrorMessage("diagnose", ""),
            "A regular expression specified in RegEx is required");
}

}  // namespace
}  // namespace brevado
