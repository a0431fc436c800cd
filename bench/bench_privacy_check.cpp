// The content check over a large mail body, with keyword lists of plain words as LoadSettings
// builds them, beside the same counts through the regular-expression engine alone. The counter
// "hits" shows that both give the same count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/dutch_keyword_list.h"
#include "bench/peak_memory.h"
#include "core/keyword_matcher.h"
#include "core/privacy_check.h"
#include "core/string_arrays.h"
#include "core/utf8.h"

namespace {

constexpr std::size_t PlantedKeywords = 500;  // the body holds only the first 500 of a list
constexpr std::int64_t MiB = 1 << 20;

// Lower-case words of 4 to 11 letters, the same on every run and every platform; a longer list
// begins with the words of a shorter one.
std::vector<std::string> Words(std::size_t count, std::uint32_t seed) {
  std::minstd_rand random(seed);
  std::vector<std::string> words(count);
  for (auto& word : words) {
    const std::size_t length = 4 + random() % 8;
    for (std::size_t i = 0; i < length; ++i) word.push_back(static_cast<char>('a' + random() % 26));
  }
  return words;
}

std::string KeywordPattern(std::size_t count) {
  std::string pattern;
  for (const auto& keyword : Words(count, 1)) pattern += (pattern.empty() ? "" : "|") + keyword;
  return pattern;
}

// Prose of ordinary words with, now and then, a keyword in capitals or a nine-digit number.
std::string Body(std::size_t size) {
  const auto keywords = Words(PlantedKeywords, 1);
  const auto vocabulary = Words(2000, 2);
  std::minstd_rand random(3);
  std::string body;
  while (body.size() < size) {
    const auto pick = random() % 1000;
    if (pick == 0) {
      for (char letter : keywords[random() % keywords.size()]) body.push_back(letter - 'a' + 'A');
    } else if (pick == 1) {
      body += std::to_string(100000000 + random() % 900000000);
    } else {
      body += vocabulary[random() % vocabulary.size()];
    }
    body += pick % 17 == 0 ? ".\r\n" : " ";
  }
  body.resize(size);
  return body;
}

// Arguments: the number of keywords, the body's size.
void BM_CountPrivacyHits(benchmark::State& state) {
  const auto body = Body(static_cast<std::size_t>(state.range(1)));
  const brevado::KeywordMatcher keywords(KeywordPattern(static_cast<std::size_t>(state.range(0))));
  if (!keywords.ScansLiterals()) state.SkipWithError("the list is not scanned as words");
  for (auto _ : state) benchmark::DoNotOptimize(brevado::CountPrivacyHits(body, keywords));
  state.counters["hits"] = brevado::CountPrivacyHits(body, keywords);
  state.SetBytesProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_CountPrivacyHits)
    ->ArgNames({"keywords", "bytes"})
    ->Args({500, 256 << 10})
    ->Args({500, MiB})
    ->Args({5000, MiB})
    ->Unit(benchmark::kMillisecond);

// The engine alone, for the keywords and the numbers: no more than 2,845 keywords fit in the
// engine's largest pattern.
void BM_CountPrivacyHitsByRegex(benchmark::State& state) {
  const auto body = Body(static_cast<std::size_t>(state.range(1)));
  const auto pattern = KeywordPattern(static_cast<std::size_t>(state.range(0)));
  const auto count = [&] {
    return brevado::CountRegexMatches(body, pattern) +
           brevado::CountElevenProofNumbersByRegex(body);
  };
  for (auto _ : state) benchmark::DoNotOptimize(count());
  state.counters["hits"] = count();
  state.SetBytesProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_CountPrivacyHitsByRegex)
    ->ArgNames({"keywords", "bytes"})
    ->Args({500, MiB})
    ->Unit(benchmark::kMillisecond);

// What LoadSettings spends on a changed list. The engine's caseless sets, asked once per process
// for each character, are not in the figure: bench_keyword_build measures the first build.
void BM_PrepareKeywords(benchmark::State& state) {
  const auto pattern = KeywordPattern(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(brevado::KeywordMatcher(pattern));
}
BENCHMARK(BM_PrepareKeywords)
    ->ArgName("keywords")
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

void BM_CountElevenProofNumbers(benchmark::State& state) {
  const auto body = Body(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(brevado::CountElevenProofNumbers(body));
  state.counters["hits"] = brevado::CountElevenProofNumbers(body);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CountElevenProofNumbers)->ArgName("bytes")->Arg(MiB)->Unit(benchmark::kMillisecond);

void BM_CountElevenProofNumbersByRegex(benchmark::State& state) {
  const auto body = Body(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(brevado::CountElevenProofNumbersByRegex(body));
  state.counters["hits"] = brevado::CountElevenProofNumbersByRegex(body);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CountElevenProofNumbersByRegex)
    ->ArgName("bytes")
    ->Arg(MiB)
    ->Unit(benchmark::kMillisecond);

// A body with a lone UTF-16 surrogate is made well-formed before the scan.
void BM_CountPrivacyHitsLoneSurrogate(benchmark::State& state) {
  auto body = Body(MiB);
  body.replace(body.size() / 2, 3, "\xED\xA0\x80");
  const brevado::KeywordMatcher keywords(KeywordPattern(PlantedKeywords));
  for (auto _ : state) benchmark::DoNotOptimize(brevado::CountPrivacyHits(body, keywords));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_CountPrivacyHitsLoneSurrogate)->Unit(benchmark::kMillisecond);

// Texts of 20 MiB in which words of the list start densely, each counted in an iteration beside
// Dutch prose of the same size with the Dutch list, where a keyword comes now and then: the
// counter "ratio" is the text's time over the prose's. The counter "peak_MiB" is what the first
// count adds to the process's peak memory (on Linux). For a figure that memory freed before
// does not hide, run one benchmark per process (--benchmark_filter=/letter_run) with
// GLIBC_TUNABLES=glibc.malloc.mmap_threshold=65536, so that what the count allocates is new.
constexpr std::size_t DenseBytes = 20 * MiB;

using Clock = std::chrono::steady_clock;

struct KeywordsAndText {
  std::string pattern;
  std::string text;
};

std::string Pick(const std::vector<std::string>& words, std::minstd_rand& random) {
  return words[random() % words.size()];
}

// Ordinary words, and one word in 200 a keyword.
KeywordsAndText DutchProse() {
  const std::vector<std::string> vocabulary = brevado::Explode(
      " ",
      "de het een en van in is dat op te zijn voor met niet aan er maar om ook als dan bij "
      "nog wel uit door naar over heeft werd kan zou moet wordt meer onze deze die dit wat "
      "wij zij hij ze we u uw mevrouw meneer afspraak morgen vandaag gesprek brief week "
      "vragen graag groet team locatie overleg verslag planning zorg dienst gegevens");
  const std::vector<std::string> keywords =
      brevado::Explode("\n", brevado::bench::DutchKeywordList);
  std::minstd_rand random(4);
  std::string prose;
  while (prose.size() < DenseBytes) {
    prose += random() % 200 == 0 ? Pick(keywords, random) : Pick(vocabulary, random);
    prose += random() % 12 == 0 ? ".\r\n" : " ";
  }
  return {brevado::bench::DutchKeywordPattern(), prose};
}

// A CSV export of a client register: a keyword of the Dutch list in every field, with a value
// after it ("BSN 123456782") or alone.
std::string DutchCsv(bool values) {
  const std::vector<std::string> keywords =
      brevado::Explode("\n", brevado::bench::DutchKeywordList);
  std::minstd_rand random(5);
  std::string csv;
  while (csv.size() < DenseBytes) {
    for (int field = 0; field < 8; ++field) {
      csv += Pick(keywords, random);
      if (values) csv += ' ' + std::to_string(random() % 1000000000);
      csv += ';';
    }
    csv.back() = '\r';
    csv += '\n';
  }
  return csv;
}

KeywordsAndText DutchCsvWithValues() {
  return {brevado::bench::DutchKeywordPattern(), DutchCsv(true)};
}

// Where the text is the list's words alone, a scan meets states far from the start at almost
// every character.
KeywordsAndText DutchCsvOfKeywords() {
  return {brevado::bench::DutchKeywordPattern(), DutchCsv(false)};
}

// Where every character starts a match.
KeywordsAndText LetterRun() { return {"a", std::string(DenseBytes, 'a')}; }

// A word of 262,144 letters that begins with the one that follows it in the list, which matches
// at every character: a scan that looked for the longer word after each match would read on to
// the end of the text from every place.
KeywordsAndText LongWordBeforeLetterRun() {
  return {std::string(1 << 18, 'a') + "b|a", std::string(DenseBytes, 'a')};
}

// CJK ideographs, none of them twice: the block of unified ideographs, visited with a stride
// prime to its size, and after it the first supplementary block in order.
char32_t Ideograph(std::uint32_t index) {
  constexpr char32_t Count = 0x9FFF - 0x4E00 + 1, Stride = 7919;
  if (index < Count) return 0x4E00 + index * Stride % Count;
  return 0x20000 + (index - Count);
}

// Chinese text of the first `ideographs` ideographs, a comma now and then and a full stop.
std::string ChineseText(std::uint32_t ideographs) {
  std::minstd_rand random(6);
  std::string text;
  while (text.size() < DenseBytes) {
    brevado::AppendUtf8(text, Ideograph(static_cast<std::uint32_t>(random() % ideographs)));
    if (random() % 10 == 0) text += random() % 3 == 0 ? "\u3002" : "\uFF0C";
  }
  return text;
}

// Each ideograph of the text is a word of the list.
KeywordsAndText IdeographsOverChineseText() {
  constexpr std::uint32_t Ideographs = 1000;
  std::string pattern;
  for (std::uint32_t index = 0; index < Ideographs; ++index) {
    if (index > 0) pattern += '|';
    brevado::AppendUtf8(pattern, Ideograph(index));
  }
  return {pattern, ChineseText(Ideographs)};
}

// 15,000 words of two ideographs, 30,000 different ones, over text of those: a scan meets a
// state beyond its table of next states at every other character.
KeywordsAndText IdeographPairsOverChineseText() {
  constexpr std::uint32_t Ideographs = 30000;
  std::string pattern;
  for (std::uint32_t index = 0; index < Ideographs; ++index) {
    if (index > 0 && index % 2 == 0) pattern += '|';
    brevado::AppendUtf8(pattern, Ideograph(index));
  }
  return {pattern, ChineseText(Ideographs)};
}

double SecondsToCount(const brevado::KeywordMatcher& keywords, std::string_view text) {
  const auto start = Clock::now();
  benchmark::DoNotOptimize(keywords.CountMatches(text));
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_CountKeywordsBesideProse(benchmark::State& state, KeywordsAndText (*make)()) {
  static const KeywordsAndText prose = DutchProse();
  const KeywordsAndText dense = make();
  const brevado::KeywordMatcher prose_keywords(prose.pattern), keywords(dense.pattern);
  if (!keywords.ScansLiterals()) state.SkipWithError("the list is not scanned as words");
  const std::optional<double> grown = brevado::bench::PeakGrowthMiB(
      [&] { benchmark::DoNotOptimize(keywords.CountMatches(dense.text)); });
  if (grown) state.counters["peak_MiB"] = *grown;
  double seconds = 0, prose_seconds = 0;
  for (auto _ : state) {
    prose_seconds += SecondsToCount(prose_keywords, prose.text);
    const double iteration = SecondsToCount(keywords, dense.text);
    state.SetIterationTime(iteration);
    seconds += iteration;
  }
  state.counters["ratio"] = seconds / prose_seconds;
  state.counters["hits"] = keywords.CountMatches(dense.text);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(dense.text.size()));
}
const bool dense_texts_registered = [] {
  const std::pair<const char*, KeywordsAndText (*)()> texts[] = {
      {"dutch_prose", &DutchProse},
      {"dutch_csv", &DutchCsvWithValues},
      {"dutch_csv_of_keywords", &DutchCsvOfKeywords},
      {"letter_run", &LetterRun},
      {"long_word_before_letter_run", &LongWordBeforeLetterRun},
      {"chinese_ideographs", &IdeographsOverChineseText},
      {"chinese_15000_pairs", &IdeographPairsOverChineseText},
  };
  for (const auto& [name, make] : texts) {
    benchmark::RegisterBenchmark(("BM_CountKeywordsBesideProse/" + std::string(name)).c_str(),
                                 BM_CountKeywordsBesideProse, make)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
