// The content check over a large mail body, with keyword lists of plain words as LoadSettings
// builds them, beside the same counts through the regular-expression engine alone. The counter
// "hits" shows that both give the same count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/keyword_matcher.h"
#include "core/privacy_check.h"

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

}  // namespace
