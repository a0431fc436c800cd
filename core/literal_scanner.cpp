#include "core/literal_scanner.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

#include "core/utf8.h"

namespace brevado {

namespace {

using Word = std::vector<std::uint32_t>;

// Entries of the table of next states: 1 MiB. A list of some hundreds of words fits whole, and
// of thousands the states that a scan mostly meets do; a larger table scanned no faster, and
// memory that a process touches for the first time costs more than its building.
constexpr std::size_t DenseBudget = std::size_t{1} << 18;

// The first place at or after `at` where a character starts, or the text's end.
std::size_t CharacterStartFrom(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  while (at < text.size() && IsContinuationByte(text[at])) ++at;
  return at;
}

// The place so many characters on from the start of one, or the text's end.
std::size_t CharactersOn(std::string_view text, std::size_t at, std::size_t characters) {
  for (; characters > 0 && at < text.size(); --characters) at += DecodeUtf8(text, at).length;
  return at;
}

std::size_t CommonPrefix(const Word& a, const Word& b) {
  const std::size_t shorter = std::min(a.size(), b.size());
  return static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(shorter), b.begin()).first -
      a.begin());
}

// The words that can ever make a match, in class order. At any place where a word matches, a
// word earlier in the list that is a prefix of it (or the same) matches too and is taken, so
// such a word never makes a match.
std::vector<const Word*> LiveWords(const std::vector<Word>& words) {
  std::vector<std::size_t> order(words.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&words](std::size_t a, std::size_t b) { return words[a] < words[b]; });
  struct Prefix {
    std::size_t length;
    std::size_t earliest;  // the lowest list index among the prefixes up to this one
  };
  std::vector<Prefix> prefixes;  // the words before this one in class order that are its prefixes
  std::vector<const Word*> live;
  const Word* previous = nullptr;
  for (const std::size_t index : order) {
    const Word& word = words[index];
    const std::size_t common = previous == nullptr ? 0 : CommonPrefix(*previous, word);
    while (!prefixes.empty() && prefixes.back().length > common) prefixes.pop_back();
    const std::size_t earliest =
        prefixes.empty() ? std::numeric_limits<std::size_t>::max() : prefixes.back().earliest;
    if (index < earliest) live.push_back(&word);
    prefixes.push_back({word.size(), std::min(earliest, index)});
    previous = &word;
  }
  return live;
}

// The live words, each written backwards, in class order.
std::vector<Word> ReversedLiveWords(const std::vector<Word>& words) {
  std::vector<Word> reversed;
  for (const Word* word : LiveWords(words)) reversed.emplace_back(word->rbegin(), word->rend());
  std::sort(reversed.begin(), reversed.end());
  return reversed;
}

}  // namespace

LiteralScanner::LiteralScanner(CharacterClasses classes, const std::vector<Word>& words,
                               std::size_t window)
    : classes_(std::move(classes)) {
  Build(words);
  window_ = std::max({window, 4 * longest_word_length_, std::size_t{1}});
}

void LiteralScanner::Build(const std::vector<Word>& words) {
  const std::vector<Word> reversed = ReversedLiveWords(words);

  // The trie, one depth at a time: at each depth a word leads into a new state unless the word
  // before it in class order shares that long a prefix, so the children of a state come out
  // next to each other and in class order.
  first_child_ = {0};
  child_count_ = {0};
  class_of_ = {0};
  longest_word_ = {0};
  std::vector<State> parent = {Start};
  std::vector<std::size_t> common(reversed.size(), 0);  // with the word before
  for (std::size_t word = 1; word < reversed.size(); ++word) {
    common[word] = CommonPrefix(reversed[word - 1], reversed[word]);
  }
  std::vector<State> state_of(reversed.size(), Start);
  std::vector<std::size_t> active(reversed.size());  // the words at least as long as the depth
  std::iota(active.begin(), active.end(), 0);
  for (std::uint32_t depth = 1; !active.empty(); ++depth) {
    std::vector<std::size_t> longer;
    State last = Start;
    for (const std::size_t word : active) {
      State state = last;
      if (common[word] < depth) {
        state = static_cast<State>(class_of_.size());
        const State from = state_of[word];
        if (child_count_[from]++ == 0) first_child_[from] = state;
        first_child_.push_back(0);
        child_count_.push_back(0);
        class_of_.push_back(reversed[word][depth - 1]);
        longest_word_.push_back(0);
        parent.push_back(from);
      }
      state_of[word] = last = state;
      if (reversed[word].size() == depth) {
        longest_word_[state] = depth;
        longest_word_length_ = depth;
      } else {
        longer.push_back(word);
      }
    }
    active = std::move(longer);
  }

  // Where a scan goes on when the trie has no way forward: to the state of the longest shorter
  // stretch, as in any scan for many words. The words that a stretch begins with are its own,
  // if it is a whole word, and those of the shorter stretches.
  const std::size_t states = class_of_.size();
  const std::size_t classes = classes_.count();
  fallback_.assign(states, Start);
  dense_states_ =
      static_cast<State>(std::min(states, std::max<std::size_t>(1, DenseBudget / classes)));
  dense_.assign(std::size_t{dense_states_} * classes, Start);
  const auto fill_row = [this, classes](State state) {
    State* row = dense_.data() + std::size_t{state} * classes;
    // Without a child for a class, a state goes where its shorter stretch goes: a state before
    // it in the table.
    if (state != Start) {
      std::copy_n(dense_.data() + std::size_t{fallback_[state]} * classes, classes, row);
    }
    for (std::uint32_t child = 0; child < child_count_[state]; ++child) {
      row[class_of_[first_child_[state] + child]] = first_child_[state] + child;
    }
  };
  fill_row(Start);
  for (State state = Start + 1; state < states; ++state) {
    if (parent[state] != Start) fallback_[state] = Next(fallback_[parent[state]], class_of_[state]);
    if (longest_word_[state] == 0) longest_word_[state] = longest_word_[fallback_[state]];
    if (state < dense_states_) fill_row(state);
  }
  begins_with_word_.resize(states);
  for (State state = Start; state < states; ++state) {
    begins_with_word_[state] = longest_word_[state] != 0;
  }
}

LiteralScanner::State LiteralScanner::SparseNext(State state, std::uint32_t character_class) const {
  for (;;) {
    if (state < dense_states_) return Next(state, character_class);
    const auto first = class_of_.begin() + first_child_[state];
    const auto last = first + child_count_[state];
    const auto found = std::lower_bound(first, last, character_class);
    if (found != last && *found == character_class) {
      return first_child_[state] + static_cast<State>(found - first);
    }
    state = fallback_[state];
  }
}

LiteralScanner::State LiteralScanner::StepBack(std::string_view text, std::size_t& at,
                                               State state) const {
  --at;
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return Next(state, classes_.OfAscii(byte));
  while (IsContinuationByte(text[at])) --at;
  return Next(state, classes_.Of(DecodeUtf8(text, at).code_point));
}

void LiteralScanner::FindWordStarts(std::string_view text, std::size_t begin, std::size_t end,
                                    std::vector<WordStart>& word_starts) const {
  word_starts.clear();
  std::size_t at = CharactersOn(text, end, longest_word_length_);
  State state = Start;
  while (at > end) state = StepBack(text, at, state);
  while (at > begin) {
    // On to the next place where a word starts. Nothing is written to memory on the way, so the
    // compiler keeps the table's fields in registers: this loop is where a count spends its time.
    do {
      state = StepBack(text, at, state);
    } while (!begins_with_word_[state] && at > begin);
    if (begins_with_word_[state]) {
      word_starts.push_back({static_cast<std::uint32_t>(at - begin), longest_word_[state]});
    }
  }
}

std::int32_t LiteralScanner::Count(std::string_view text) const {
  std::vector<WordStart> word_starts;
  // A place at most for each of a window's bytes: it goes beyond them only to end a character.
  word_starts.reserve(std::min(text.size(), window_));
  std::int32_t count = 0;
  std::size_t match_end = 0;  // may lie in a later window
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = CharacterStartFrom(text, begin + window_);
    FindWordStarts(text, begin, end, word_starts);
    // From the start, as the engine searches: the first word start at or after the end of the
    // last match begins the next one.
    for (auto start = word_starts.rbegin(); start != word_starts.rend(); ++start) {
      const std::size_t at = begin + start->offset;
      if (at < match_end) continue;
      ++count;
      match_end = CharactersOn(text, at, start->length);
    }
    begin = end;
  }
  return count;
}

}  // namespace brevado
