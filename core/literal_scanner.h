// A scan for a list of literal words that counts exactly what the regular-expression engine
// counts for their alternation: at the leftmost place where any word matches, the word that
// comes first in the list (not the longest); each search resuming where the last match ended.
// Of the words that can ever make a match, though, the first at a place is the longest there:
// a word that begins with one earlier in the list never matches, as the earlier one is taken
// wherever both would. So the scan reads the text once from its end, noting each place where a
// word starts and the longest word there, and then takes those places from the left, each at
// or after the end of the match before. Its work is linear in the text whatever the words are:
// one pass over the text, and another over the matches that count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace brevado {

// A character and the class it falls in.
struct CharacterClass {
  char32_t character;
  std::uint32_t id;
  friend auto operator<=>(const CharacterClass&, const CharacterClass&) = default;
};

// Which class each character falls in: characters that match each other share one; class 0
// holds every character that no word has.
class CharacterClasses {
 public:
  // Each character once, in code-point order, its classes numbered from 1 without a gap.
  explicit CharacterClasses(std::vector<CharacterClass> class_of);

  std::uint32_t count() const { return count_; }
  std::uint32_t OfAscii(unsigned char byte) const { return ascii_[byte]; }
  std::uint32_t Of(char32_t character) const;

 private:
  std::uint32_t count_;
  std::array<std::uint32_t, 128> ascii_{};
  std::vector<CharacterClass> others_;  // in code-point order
};

class LiteralScanner {
 public:
  // Each word is the classes of its characters, none of them 0, in list order; empty words are
  // not allowed (an empty alternative never makes a match).
  LiteralScanner(CharacterClasses classes, const std::vector<std::vector<std::uint32_t>>& words);

  // The number of matches in a text of strict UTF-8.
  std::int32_t Count(std::string_view text) const;

 private:
  using State = std::uint32_t;
  static constexpr State Start = 0;

  void Build(const std::vector<std::vector<std::uint32_t>>& words);
  State Next(State state, std::uint32_t character_class) const {
    if (state >= dense_states_) return SparseNext(state, character_class);
    return dense_[std::size_t{state} * classes_.count() + character_class];
  }
  State SparseNext(State state, std::uint32_t character_class) const;

  CharacterClasses classes_;
  // A trie of the words written backwards, its states numbered breadth first, the children of
  // each state next to each other in class order. A state stands for the text from a place on
  // that the scan from the end has read: the longest stretch that ends some word.
  std::vector<State> first_child_;
  std::vector<std::uint32_t> child_count_;
  std::vector<std::uint32_t> class_of_;  // of the character that leads into the state
  std::vector<State> fallback_;          // the state of the longest stretch that is shorter
  // The length in characters of the longest word that the state's stretch begins with, or 0;
  // and whether there is one, apart in far less memory, as the scan asks it at every character.
  std::vector<std::uint32_t> longest_word_;
  std::vector<bool> begins_with_word_;
  // The first states, as many as a fixed budget holds, also have their next state for every
  // class in one table: the states near the start, where a scan spends most of its time.
  State dense_states_ = 0;
  std::vector<State> dense_;
};

}  // namespace brevado
