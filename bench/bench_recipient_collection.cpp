// The recipient walk over the fake Outlook: an item whose one recipient is a personal list of
// ten lists of ten lists, which hold the members. The walk should take time in proportion to
// the members it walks; a personal list reached along several paths has no ID or address to
// know it by and is walked along each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/recipient_collection.h"
#include "tests/fakes/fake_outlook.h"

namespace brevado {
namespace {

using testing::FakeAddressEntries;
using testing::FakeAddressEntry;
using testing::FakeOutlook;
using testing::FakeRecipient;
using testing::FakeRecipients;
using EntryPtr = std::shared_ptr<FakeAddressEntry>;

constexpr int Fanout = 10;
constexpr std::int32_t Outlook2016 = 16;

struct Item {
  FakeOutlook outlook;
  std::shared_ptr<FakeRecipients> recipients = outlook.Make<FakeRecipients>("Recipients");

  EntryPtr List(const std::string& name, std::vector<EntryPtr> members) {
    auto list = outlook.Make<FakeAddressEntry>(name);
    list->type = "MAPIPDL";
    list->display_name = name;
    list->members = outlook.Make<FakeAddressEntries>(name + ".Members");
    list->members->entries = std::move(members);
    return list;
  }

  void Recipient(EntryPtr entry) {
    auto recipient = outlook.Make<FakeRecipient>("R");
    recipient->entry = std::move(entry);
    recipients->recipients.push_back(std::move(recipient));
  }
};

std::string Numbered(std::string prefix, int number) {
  prefix += std::to_string(number);  // appended: "text" + std::string trips a GCC 12 warning
  return prefix;
}

// members addresses in Fanout * Fanout innermost lists. Shared: every middle list holds all
// innermost lists, so each is reached along Fanout paths.
std::unique_ptr<Item> NestedLists(int members, bool shared) {
  auto item = std::make_unique<Item>();
  std::vector<EntryPtr> innermost;
  const int per_list = members / (Fanout * Fanout);
  const int inner_lists = shared ? Fanout : Fanout * Fanout;
  const int inner_size = shared ? per_list * Fanout : per_list;
  int next_address = 0;
  for (int i = 0; i < inner_lists; ++i) {
    std::vector<EntryPtr> addresses;
    for (int m = 0; m < inner_size; ++m, ++next_address) {
      const std::string name = Numbered("M", next_address);
      addresses.push_back(item->outlook.SmtpEntry(name, name + "@zorg.example"));
    }
    innermost.push_back(item->List(Numbered("Inner", i), std::move(addresses)));
  }
  std::vector<EntryPtr> middle;
  for (int i = 0; i < Fanout; ++i) {
    const auto first = innermost.begin() + (shared ? 0 : i * Fanout);
    middle.push_back(
        item->List(Numbered("Middle", i), std::vector<EntryPtr>(first, first + Fanout)));
  }
  item->Recipient(item->List("Top", std::move(middle)));
  return item;
}

void Collect(benchmark::State& state, bool shared) {
  const int members = static_cast<int>(state.range(0));
  TExplodeArray all;
  std::string unresolved;
  std::size_t calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto item = NestedLists(members, shared);  // a new script, so its record stays small
    state.ResumeTiming();
    CollectRecipients(item->recipients, Outlook2016, all, unresolved);
    state.PauseTiming();
    calls = item->outlook.script->Calls().size();
    item.reset();
    state.ResumeTiming();
  }
  if (all.size() != static_cast<std::size_t>(members)) state.SkipWithError("addresses lost");
  state.counters["outlook_calls"] = static_cast<double>(calls);
  state.SetComplexityN(members);
}

void BM_CollectNestedLists(benchmark::State& state) { Collect(state, false); }
void BM_CollectSharedLists(benchmark::State& state) { Collect(state, true); }

BENCHMARK(BM_CollectNestedLists)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CollectSharedLists)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevado

BENCHMARK_MAIN();
