// The keyword pattern made ready to count its matches in many texts. A keyword list of plain
// words, as most are, makes an alternation of literals: that is counted by a scan built here
// once, which gives the engine's own count in a fraction of its time, for any number of words.
// Any other pattern goes to the regular-expression engine at every count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace brevado {

class LiteralScanner;

class KeywordMatcher {
 public:
  // Never raises for a pattern that does not compile: that comes at the first count.
  explicit KeywordMatcher(std::string pattern);
  // With the scan's windows of so many bytes instead of its own (it widens them for long words):
  // small ones put their edges where a test wants them.
  KeywordMatcher(std::string pattern, std::size_t scan_window);
  ~KeywordMatcher();
  KeywordMatcher(KeywordMatcher&&) noexcept;
  KeywordMatcher& operator=(KeywordMatcher&&) noexcept;

  const std::string& pattern() const { return pattern_; }
  // Whether the pattern is counted by the scan for literal words.
  bool ScansLiterals() const { return literals_ != nullptr; }

  // The number of matches in text, as CountRegexMatches gives it; raises RegexError as that
  // does.
  std::int32_t CountMatches(std::string_view text) const;

 private:
  std::string pattern_;
  std::unique_ptr<const LiteralScanner> literals_;
};

}  // namespace brevado
