// The content check over a large mail body: a keyword list of 500 words, and the nine-digit
// numbers alone. Two body sizes show whether the time grows in step with the text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/privacy_check.h"

namespace {

constexpr std::size_t KeywordCount = 500;

// Lower-case words of 4 to 11 letters, the same on every run and every platform.
std::vector<std::string> Words(std::size_t count, std::uint32_t seed) {
  std::minstd_rand random(seed);
  std::vector<std::string> words(count);
  for (auto& word : words) {
    const std::size_t length = 4 + random() % 8;
    for (std::size_t i = 0; i < length; ++i) word.push_back(static_cast<char>('a' + random() % 26));
  }
  return words;
}

const std::vector<std::string>& Keywords() {
  static const auto keywords = Words(KeywordCount, 1);
  return keywords;
}

std::string KeywordPattern() {
  std::string pattern;
  for (const auto& keyword : Keywords()) pattern += (pattern.empty() ? "" : "|") + keyword;
  return pattern;
}

// Prose of ordinary words with, now and then, a keyword in capitals or a nine-digit number.
std::string Body(std::size_t size) {
  const auto vocabulary = Words(2000, 2);
  std::minstd_rand random(3);
  std::string body;
  while (body.size() < size) {
    const auto pick = random() % 1000;
    if (pick == 0) {
      for (char letter : Keywords()[random() % KeywordCount]) body.push_back(letter - 'a' + 'A');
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

void BM_CountPrivacyHits(benchmark::State& state) {
  const auto body = Body(static_cast<std::size_t>(state.range(0)));
  const auto pattern = KeywordPattern();
  for (auto _ : state) benchmark::DoNotOptimize(brevado::CountPrivacyHits(body, pattern));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CountPrivacyHits)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// What compiling the patterns costs at every call, whatever the text.
void BM_CountPrivacyHitsEmptyText(benchmark::State& state) {
  const auto pattern = KeywordPattern();
  for (auto _ : state) benchmark::DoNotOptimize(brevado::CountPrivacyHits("", pattern));
}
BENCHMARK(BM_CountPrivacyHitsEmptyText)->Unit(benchmark::kMicrosecond);

void BM_CountElevenProofNumbersEmptyText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(brevado::CountElevenProofNumbers(""));
}
BENCHMARK(BM_CountElevenProofNumbersEmptyText)->Unit(benchmark::kMicrosecond);

void BM_CountElevenProofNumbers(benchmark::State& state) {
  const auto body = Body(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(brevado::CountElevenProofNumbers(body));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CountElevenProofNumbers)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A body with a lone UTF-16 surrogate is made well-formed before the search.
void BM_CountElevenProofNumbersLoneSurrogate(benchmark::State& state) {
  auto body = Body(1 << 20);
  body.replace(body.size() / 2, 3, "\xED\xA0\x80");
  for (auto _ : state) benchmark::DoNotOptimize(brevado::CountElevenProofNumbers(body));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_CountElevenProofNumbersLoneSurrogate)->Unit(benchmark::kMillisecond);

}  // namespace
