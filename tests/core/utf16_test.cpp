/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, including malformed input on
 * either side.
 */
#include "core/utf16.h"

#include <gtest/gtest.h>

namespace brevado {
namespace {

TEST(Utf16, ConvertsBothWays) {
  // The four characters take 1, 2, 3 and 4 UTF-8 bytes; the last is a surrogate pair in UTF-16.
  const std::u16string wide = u"a\u00EB\u4E2D\U0001F512";
  const std::string narrow = "a\xC3\xAB\xE4\xB8\xAD\xF0\x9F\x94\x92";
  EXPECT_EQ(Utf8FromUtf16(wide), narrow);
  EXPECT_EQ(Utf16FromUtf8(narrow), wide);
}

TEST(Utf16, EveryUtf16StringSurvivesTheRoundTrip) {
  // Unpaired or reversed surrogates and embedded NULs must come back unchanged after the UTF-8
  // round trip.
  const std::u16string cases[] = {
      u"",
      std::u16string(1, u'\0'),
      std::u16string{0xD800},
      std::u16string{0xDC00, u'x'},
      std::u16string{u'x', 0xDBFF},
      std::u16string{0xDC00, 0xD800},
      std::u16string{0xFFFF},
  };
  for (const auto& text : cases) EXPECT_EQ(Utf16FromUtf8(Utf8FromUtf16(text)), text);
}

TEST(Utf16, InvalidUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(Utf16FromUtf8("a\xFF"
                          "b"),
            u"a\uFFFDb");
  // Each byte of a bad sequence becomes one U+FFFD, so two bytes give two.
  EXPECT_EQ(Utf16FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");                      // overlong
  EXPECT_EQ(Utf16FromUtf8("\xE4\xB8"), u"\uFFFD\uFFFD");                      // cut short
  EXPECT_EQ(Utf16FromUtf8("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");  // beyond U+10FFFF
}

}  // namespace
}  // namespace brevado
