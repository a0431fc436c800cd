// The first keyword scan that a process builds, as LoadSettings does at Outlook's start-up on its
// user-interface thread. The engine's caseless sets are asked for then and kept for the rest of
// the process, so every iteration first forgets them. Beside it, in the same iteration, the
// engine compiles and JIT-compiles the pattern of the Dutch list: the counter "ratio" is the
// build's time over that one.
//
// Later iterations find the memory that an earlier one freed; a fresh process also pays for
// touching its memory the first time, which on some machines costs more than the build's own
// work. For that figure run one benchmark alone for one iteration, the first thing its process
// does: --benchmark_filter=ideographs --benchmark_min_time=0. The engine's compile comes first
// in an iteration, so that it, not the build, pays for the process's first use of the engine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/dutch_keyword_list.h"
#include "core/caseless_sets.h"
#include "core/keyword_matcher.h"
#include "core/regex.h"
#include "core/utf8.h"

namespace {

using Clock = std::chrono::steady_clock;

// 4,000 words of five CJK ideographs, none of them twice: a stride that is prime to the size of
// the block of unified ideographs visits 20,000 different ones.
std::string IdeographPattern() {
  constexpr char32_t First = 0x4E00, Count = 0x9FFF - 0x4E00 + 1, Stride = 7919;
  std::string pattern;
  for (char32_t i = 0; i < 20000; ++i) {
    if (i > 0 && i % 5 == 0) pattern += '|';
    brevado::AppendUtf8(pattern, First + i * Stride % Count);
  }
  return pattern;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void BM_FirstKeywordBuild(benchmark::State& state, const std::string& pattern) {
  const std::string dutch = brevado::bench::DutchKeywordPattern();
  double build_seconds = 0, engine_seconds = 0;
  for (auto _ : state) {
    brevado::ForgetCaselessMatches();
    const auto start = Clock::now();
    const brevado::Regex engine(dutch);
    const auto compiled = Clock::now();
    const brevado::KeywordMatcher keywords(pattern);
    const auto built = Clock::now();
    if (!keywords.ScansLiterals()) state.SkipWithError("the list is not scanned as words");
    state.SetIterationTime(Seconds(built - compiled));
    build_seconds += Seconds(built - compiled);
    engine_seconds += Seconds(compiled - start);
  }
  state.counters["engine_ms"] = engine_seconds * 1000 / static_cast<double>(state.iterations());
  state.counters["ratio"] = build_seconds / engine_seconds;
}
BENCHMARK_CAPTURE(BM_FirstKeywordBuild, dutch_500_words, brevado::bench::DutchKeywordPattern())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstKeywordBuild, ideographs_4000_words, IdeographPattern())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
