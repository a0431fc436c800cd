// The scan for keyword lists of plain words against the regular-expression engine on the same
// pattern, and the digit-run scan against the engine's \d{9}: any difference in a count, or in
// whether a count raises, fails. Lists and texts are built from pieces chosen to meet the
// cases where a scan could go wrong: words that are prefixes of each other, long runs of one
// piece (words that share long beginnings, texts that follow them far), every character the
// engine folds to more than one other, look-alikes it does not fold (ss, the dotted and dotless
// i), ideographs and other characters that case does not touch, any character at all and its
// near neighbours (where most other cases lie), text that is not well-formed UTF-8, and the odd
// metacharacter, which must send the list to the engine. The scan notes where words start in
// windows of a few bytes, not its own, so that their edges fall everywhere in short texts.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/keyword_matcher.h"
#include "core/privacy_check.h"
#include "core/utf8.h"

namespace {

constexpr std::string_view LetterPieces[] = {"a",
                                             "b",
                                             "e",
                                             "k",
                                             "s",
                                             "K",
                                             "S",
                                             "\u212A" /* Kelvin sign */,
                                             "\u017F" /* long s */,
                                             "\u00C5",
                                             "\u00E5",
                                             "\u212B" /* Angstrom sign */,
                                             "\u00B5" /* micro */,
                                             "\u03BC",
                                             "\u039C",
                                             "\u03C3",
                                             "\u03C2",
                                             "\u03A3",
                                             "\u00DF",
                                             "\u1E9E",
                                             "ss",
                                             "SS",
                                             "\u00EB",
                                             "\u00CB",
                                             "i",
                                             "I",
                                             "\u0130",
                                             "\u0131",
                                             "\u0345",
                                             "\u03B9",
                                             "\u1FBE",
                                             "\u0398",
                                             "\u03D1",
                                             "\u01C4",
                                             "\u01C5",
                                             "\U00010400",
                                             "\U00010428",
                                             "\U0001F600",
                                             "\u4E2D",
                                             "\u6587",
                                             "\u3042",
                                             "\U00020000",
                                             "\uFFFD",
                                             "1",
                                             "9",
                                             "111222333",
                                             "0000",
                                             " ",
                                             "-",
                                             "#",
                                             "@",
                                             std::string_view("\0", 1)};
constexpr std::string_view IllFormedPieces[] = {"\xFF",
                                                "\xC3",
                                                "\x80",
                                                "\xC0\xAF",
                                                "\xED\xA0\x80",
                                                "\xED\xB0\x80",
                                                "\xED\xA0\x80\xED\xB0\x80",
                                                "\xF4\x90\x80\x80",
                                                "\xE2\x84"};
constexpr std::string_view SpecialPieces[] = {".", "\\", "(", ")", "[", "*", "?", "{", "\r", "\n"};

// The engine compiles no pattern above 64 KiB, and compares with the scan only on one it has
// compiled: the lists stay well below that.
constexpr std::size_t MostPatternBytes = 4096;

struct Source {
  FuzzedDataProvider& input;
  char32_t last_character = 0x100;

  // A character beyond ASCII, any or one near the last (where most other cases lie), that
  // stands for itself in a pattern: none of the engine's line breaks (NEL among the C1
  // controls, LS, PS) and no surrogate.
  std::string Character() {
    std::int64_t character = 0;
    if (input.ConsumeBool()) {
      character = input.ConsumeIntegralInRange<std::int64_t>(0xA0, 0x10FFFF);
    } else {
      character = last_character + input.ConsumeIntegralInRange<std::int64_t>(-0x60, 0x60);
    }
    last_character = static_cast<char32_t>(std::clamp<std::int64_t>(character, 0xA0, 0x10FFFF));
    if (brevado::IsSurrogate(last_character) || last_character == 0x2028 ||
        last_character == 0x2029) {
      last_character = 0xFFFD;
    }
    std::string text;
    brevado::AppendUtf8(text, last_character);
    return text;
  }

  std::string Piece(bool special_allowed) {
    switch (input.ConsumeIntegralInRange(0, 15)) {
      case 0:
        return std::string(input.PickValueInArray(IllFormedPieces));
      case 1:
        if (special_allowed) return std::string(input.PickValueInArray(SpecialPieces));
        [[fallthrough]];
      case 2:
      case 3:
        return Character();
      default:
        return std::string(input.PickValueInArray(LetterPieces));
    }
  }

  std::string Pieces(std::size_t most, bool special_allowed) {
    std::string text;
    for (std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, most); count > 0;
         --count) {
      const std::string piece = Piece(special_allowed);
      std::size_t times = 1;  // now and then a run of it
      if (input.ConsumeIntegralInRange(0, 7) == 0) {
        times = input.ConsumeIntegralInRange<std::size_t>(2, 32);
      }
      for (; times > 0; --times) text += piece;
    }
    return text;
  }

  // A word of its own, or a prefix or an extension of an earlier one.
  std::string Word(const std::vector<std::string>& earlier, bool special_allowed) {
    if (earlier.empty() || input.ConsumeBool()) return Pieces(4, special_allowed);
    std::string word = earlier[input.ConsumeIntegralInRange<std::size_t>(0, earlier.size() - 1)];
    if (input.ConsumeBool()) {
      word.resize(input.ConsumeIntegralInRange<std::size_t>(0, word.size()));
    } else {
      word += Pieces(2, special_allowed);
    }
    return word;
  }
};

std::optional<std::int32_t> CountOrNothing(auto count) {
  try {
    return count();
  } catch (const brevado::RegexError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Source source{input};
  const auto window = input.ConsumeIntegralInRange<std::size_t>(1, 64);
  const bool special_allowed = input.ConsumeIntegralInRange(0, 7) == 0;
  std::vector<std::string> words;
  std::string pattern;
  for (std::size_t count = input.ConsumeIntegralInRange<std::size_t>(1, 64);
       count > 0 && pattern.size() < MostPatternBytes; --count) {
    words.push_back(source.Word(words, special_allowed));
    pattern += (words.size() == 1 ? "" : "|") + words.back();
  }
  std::string text;
  while (input.remaining_bytes() > 0) {
    text += input.ConsumeBool()
                ? words[input.ConsumeIntegralInRange<std::size_t>(0, words.size() - 1)]
                : source.Pieces(3, special_allowed);
  }

  const brevado::KeywordMatcher keywords(pattern, window);
  if (!special_allowed && !pattern.empty() && !keywords.ScansLiterals()) std::abort();
  const auto scanned = CountOrNothing([&] { return keywords.CountMatches(text); });
  const auto searched = CountOrNothing([&] { return brevado::CountRegexMatches(text, pattern); });
  if (scanned != searched) std::abort();
  if (brevado::CountElevenProofNumbers(text) != brevado::CountElevenProofNumbersByRegex(text)) {
    std::abort();
  }
  return 0;
}
