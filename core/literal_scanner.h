// A scan for a list of literal words that counts exactly what the regular-expression engine
// counts for their alternation: at the leftmost place where any word matches, the word that
// comes first in the list (not the longest); each search resuming where the last match ended.
// Of the words that can ever make a match, though, the first at a place is the longest there:
// a word that begins with one earlier in the list never matches, as the earlier one is taken
// wherever both would. So the scan reads the text once from its end, noting each place where a
// word starts and the longest word there, and then takes those places from the left, each at
// or after the end of the match before. Its work is linear in the text whatever the words are:
// one pass over the text, and another over the places where words start.
//
// The places are noted for one window of the text at a time, from its start on, so that their
// memory stays the same however long the text. The backward scan's state at a place depends
// only on as many characters from there as the longest word has, so a scan begun that many
// characters beyond a window's end reaches the window in the state that a scan from the text's
// end would. A window no shorter than those characters can be in bytes (four each, as a
// caseless partner may be longer in UTF-8 than the word's own) reads each byte at most twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/character_classes.h"

namespace brevado {

class LiteralScanner {
 public:
  // In bytes. A count notes 8 bytes a place, so it holds at most 512 KiB, or 32 bytes for each
  // character of the longest word where that is more.
  static constexpr std::size_t DefaultWindow = std::size_t{64} << 10;

  // Each word is the classes of its characters, none of them 0, in list order; empty words are
  // not allowed (an empty alternative never makes a match).
  LiteralScanner(CharacterClasses classes, const std::vector<std::vector<std::uint32_t>>& words,
                 std::size_t window = DefaultWindow);

  // The number of matches in a text of strict UTF-8.
  std::int32_t Count(std::string_view text) const;

 private:
  using State = std::uint32_t;
  static constexpr State Start = 0;

  // A place in a window where a word starts, and the length in characters of the longest word
  // there.
  struct WordStart {
    std::uint32_t offset;
    std::uint32_t length;
  };

  void Build(const std::vector<std::vector<std::uint32_t>>& words);
  // The places where words start from begin up to end, from the last one.
  void FindWordStarts(std::string_view text, std::size_t begin, std::size_t end,
                      std::vector<WordStart>& word_starts) const;
  // The state after the character before `at`, which moves to that character's start.
  State StepBack(std::string_view text, std::size_t& at, State state) const;
  State Next(State state, std::uint32_t character_class) const {
    if (state >= dense_states_) return SparseNext(state, character_class);
    return dense_[std::size_t{state} * classes_.count() + character_class];
  }
  State SparseNext(State state, std::uint32_t character_class) const;

  CharacterClasses classes_;
  std::size_t longest_word_length_ = 0;  // in characters
  std::size_t window_ = 0;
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
