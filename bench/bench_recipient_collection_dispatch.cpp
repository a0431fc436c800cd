// The recipient walk through the late-bound adapter, over the stand-in COM object model: the
// same shape as the walk over the fake (a personal list of ten lists of ten lists, which hold
// the members), so that the two show what calling Outlook through IDispatch costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/recipient_collection.h"
#include "addin/win32/outlook_dispatch.h"
#include "tests/host/outlook_object_model.h"

namespace brevado {
namespace {

using testing::OutlookObjectModel;
using testing::StandInAddressEntries;
using testing::StandInAddressEntry;

// Each list holds Fanout entries: the top list holds Fanout middle lists, and each of those holds
// Fanout inner lists, so Fanout * Fanout = 100 inner lists hold the addresses.
constexpr int Fanout = 10;
constexpr std::int32_t Outlook2016 = 16;

// Appends the number to the prefix, so Numbered("Inner", 37) gives "Inner37".
std::string Numbered(std::string prefix, int number) {
  prefix += std::to_string(number);
  return prefix;
}

// A mail in the active inspector whose one recipient is the list of lists.
class NestedListsMail {
 public:
  // Builds the whole object model first, then wraps only the application; every other object is
  // reached from it through the adapter, as Recipients does.
  explicit NestedListsMail(int members) {
    using testing::StandInApplication, testing::StandInInspector, testing::StandInMailItem,
        testing::StandInRecipient, testing::StandInRecipients;
    auto* application = model_.Make<StandInApplication>("Application");
    application->inspector = model_.Make<StandInInspector>("Inspector");
    auto* mail = model_.Make<StandInMailItem>("Item");
    // The mail sits behind the inspector because Recipients walks from the application to the
    // active inspector, its current item, the mail item and then its recipients.
    application->inspector->item = mail;
    mail->recipients = model_.Make<StandInRecipients>("Recipients");
    auto* recipient = model_.Make<StandInRecipient>("R");
    recipient->entry = NestedLists(members);
    mail->recipients->recipients.push_back(recipient);
    application_ = outlook::WrapApplication(application);
  }

  std::shared_ptr<outlook::Recipients> Recipients() {
    // Every step of this chain is a late-bound call; the benchmark makes it while timing is
    // paused.
    return application_->ActiveInspector()->CurrentItem()->AsMailItem()->Recipients();
  }
  std::size_t Calls() const { return model_.journal()->Calls().size(); }
  long NameLookups() const { return model_.journal()->NameLookups(); }

 private:
  StandInAddressEntry* List(const std::string& name, std::vector<StandInAddressEntry*> members) {
    auto* list = model_.Make<StandInAddressEntry>(name);
    list->type = "MAPIPDL";
    list->display_name = name;
    list->members = model_.Make<StandInAddressEntries>(name + ".Members");
    list->members->entries = std::move(members);
    return list;
  }

  StandInAddressEntry* NestedLists(int members) {
    // Integer division drops a remainder: 10,050 members gives 100 per list and 10,000 addresses,
    // and the size check after the loop then skips the benchmark.
    const int per_list = members / (Fanout * Fanout);
    // Counts across all inner lists, so every address gets its own name: M0 to M9999 for 10,000
    // members.
    int next_address = 0;
    std::vector<StandInAddressEntry*> middle;
    for (int i = 0; i < Fanout; ++i) {
      std::vector<StandInAddressEntry*> inner;
      for (int j = 0; j < Fanout; ++j) {
        std::vector<StandInAddressEntry*> addresses;
        for (int m = 0; m < per_list; ++m, ++next_address) {
          const std::string name = Numbered("M", next_address);
          auto* entry = model_.Make<StandInAddressEntry>(name);
          entry->address = name + "@zorg.example";
          addresses.push_back(entry);
        }
        // Inner lists are numbered across the middles: middle 3 holds Inner30 to Inner39.
        inner.push_back(List(Numbered("Inner", i * Fanout + j), std::move(addresses)));
      }
      middle.push_back(List(Numbered("Middle", i), std::move(inner)));
    }
    return List("Top", std::move(middle));
  }

  OutlookObjectModel model_;
  std::shared_ptr<outlook::Application> application_;
};

void BM_CollectNestedListsThroughIDispatch(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  TExplodeArray all;
  std::string unresolved;
  std::size_t calls = 0;
  long name_lookups = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Built while timing is paused, so only CollectRecipients is timed.
    auto mail = std::make_unique<NestedListsMail>(members);  // a new journal, kept small
    const auto recipients = mail->Recipients();
    state.ResumeTiming();
    CollectRecipients(recipients, Outlook2016, all, unresolved);
    state.PauseTiming();
    // Read before the reset that destroys the model; the counters get the figures of the last
    // iteration only.
    calls = mail->Calls();
    name_lookups = mail->NameLookups();
    mail.reset();
    state.ResumeTiming();
  }
  if (all.size() != static_cast<std::size_t>(members)) state.SkipWithError("addresses lost");
  state.counters["outlook_calls"] = static_cast<double>(calls);
  state.counters["name_lookups"] = static_cast<double>(name_lookups);
}

// One size, 10,000 members, which BM_CollectNestedLists over the fake also runs, so the two
// figures compare directly.
BENCHMARK(BM_CollectNestedListsThroughIDispatch)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevado

BENCHMARK_MAIN();
