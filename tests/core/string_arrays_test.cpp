/*
 * Pins down how Explode splits text, how Implode trims and joins, and the exact matching of
 * InExplodeArray. Together they turn a newline-separated keyword list into a pattern joined by
 * "|".
 */
#include "core/string_arrays.h"

#include <gtest/gtest.h>

namespace brevado {
namespace {

struct ExplodeCase {
  std::string_view separator;
  std::string_view text;
  TExplodeArray pieces;
};

TEST(Explode, SplitsAndTrimsAsTheKeywordListNeedsIt) {
  // Each row fixes the exact pieces, including where an empty piece or surrounding whitespace is
  // kept. An empty separator gives back the whole text as one piece.
  const ExplodeCase cases[] = {
      {"\n", "", {}},
      {"\n", "a", {"a"}},
      {"\n", "a\n", {"a", ""}},
      {"\n", "a\nb\n", {"a", "b"}},
      {"\n", "a\r\nb\r\n", {"a\r", "b"}},
      {"\n", "a\n\n\nb", {"a", "b"}},
      {"\n", "\na", {"", "a"}},
      {"\n", "  a  \n  b  ", {"  a  ", "b"}},
      {"\n", " ", {" "}},
      {"\n", "a\n b \nc", {"a", "b ", "c"}},
      {"", "  a|b ", {"  a|b "}},
      {"|", "a||b", {"a", "", "b"}},
      {"ab", "1ab2ab", {"1", "2", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Explode(c.separator, c.text), c.pieces) << '[' << c.text << ']';
  }
}

TEST(Implode, JoinsTrimmedItems) {
  // Whitespace, \r and \t are trimmed from each item, but a blank item still adds its separator:
  // {" ", "a"} gives "|a".
  EXPECT_EQ(Implode("|", {"a\r", "  b  "}), "a|b");
  EXPECT_EQ(Implode("|", {"a", ""}), "a|");
  EXPECT_EQ(Implode("|", {"", "a"}), "|a");
  EXPECT_EQ(Implode("|", {" ", "a"}), "|a");
  EXPECT_EQ(Implode("|", {}), "");
  EXPECT_EQ(Implode("", {" a ", "b\t"}), "ab");
  EXPECT_EQ(Implode(", ", {"x", "y", "z"}), "x, y, z");
}

TEST(Implode, OfExplodedKeywordListGivesThePattern) {
  EXPECT_EQ(Implode("|", Explode("\n", "alpha\nbeta")), "alpha|beta");
  // Explode leaves "alpha\r" and "beta", and Implode trims the \r, giving "alpha|beta".
  EXPECT_EQ(Implode("|", Explode("\n", "alpha\r\nbeta\r\n")), "alpha|beta");
  EXPECT_EQ(Implode("|", Explode("\n", "alpha\n\nbeta")), "alpha|beta");
  EXPECT_EQ(Implode("|", Explode("\n", "alpha\n")), "alpha|");
  EXPECT_EQ(Implode("|", Explode("\n", "\nalpha\nbeta")), "|alpha|beta");
}

TEST(InExplodeArray, ComparesWholeTextsExactly) {
  // No trimming or case folding: "" is found only because an empty item exists.
  const TExplodeArray items = {"jan@zorg.example", "", "Piet@Zorg.example"};
  EXPECT_TRUE(InExplodeArray("jan@zorg.example", items));
  EXPECT_TRUE(InExplodeArray("", items));
  EXPECT_FALSE(InExplodeArray("piet@zorg.example", items));
  EXPECT_FALSE(InExplodeArray("jan@zorg.example ", items));
  EXPECT_FALSE(InExplodeArray("jan", items));
  EXPECT_FALSE(InExplodeArray("", {}));
}

}  // namespace
}  // namespace brevado
