// The regular-expression engine as the content check uses it: a pattern compiled in UTF-8
// mode, caseless, with any newline convention, whose non-empty matches are taken left to right.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace brevado {

// A pattern that does not compile ("Error in regular expression at offset %d: %s"), or a search
// that the engine could not finish ("Error matching regular expression: %s"), with the engine's
// own description of the fault. Either way the text was not counted.
class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most heap one search may take, in KiB. A nested repeat such as (a|aa)+$ keeps a frame for
// every character it has passed, so over a long mail body the engine's own default (20 GB) would
// let it take gigabytes of Outlook's memory; a list of words needs about 1 KiB.
inline constexpr std::uint32_t RegexHeapLimitKiB = 64 * 1024;

class Regex {
 public:
  // Whether the engine also compiles the pattern to machine code, which costs more than it saves
  // for a pattern that searches only a little text.
  enum class Jit { Yes, No };

  // Raises RegexError for a pattern that does not compile, and for the empty pattern.
  explicit Regex(std::string_view pattern, Jit jit = Jit::Yes);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // Calls on_match with each match, left to right: every search starts where the last match
  // ended and accepts no empty match. Raises RegexError when a search ends in an engine error,
  // and when a match ends inside a character, where no search can start.
  void ForEachMatch(std::string_view text,
                    const std::function<void(std::string_view match)>& on_match);

  // The bytes a match can begin with, as the engine works them out to skip ahead in a text;
  // all 256 where it has no such set.
  std::bitset<256> FirstBytes() const;

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

// The number of matches of pattern in text, through the engine.
std::int32_t CountRegexMatches(std::string_view text, std::string_view pattern);

}  // namespace brevado
