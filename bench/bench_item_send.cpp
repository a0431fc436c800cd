// The item-send handler on a 50 KB mail body with a keyword list of 500 words: the content
// check runs on Outlook's UI thread at every send, so its cost is what the user waits for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "addin/addin_module.h"
#include "addin/item_properties.h"
#include "core/constants.h"
#include "core/privacy_check.h"
#include "core/string_arrays.h"
#include "tests/fakes/fake_check_domain_view.h"
#include "tests/fakes/fake_configuration_view.h"
#include "tests/fakes/fake_list_platform.h"
#include "tests/fakes/fake_outlook.h"
#include "tests/fakes/fake_registry.h"

namespace brevado {
namespace {

constexpr std::size_t KeywordCount = 500;
constexpr std::size_t BodyBytes = 50 * 1024;

class AnswerNo final : public MessageBoxes {
 public:
  int MessageBox(std::string_view, std::string_view, unsigned) override { return mb::IdNo; }
};

std::string RandomWord(std::mt19937& random, int shortest, int longest) {
  std::uniform_int_distribution<int> length(shortest, longest);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string word(static_cast<std::size_t>(length(random)), ' ');
  for (char& c : word) c = static_cast<char>(letter(random));
  return word;
}

// Keywords and body words are drawn from the whole alphabet, as real ones start with any
// letter. Keywords of six letters or more (almost surely) never occur in the random body by
// chance, so it holds just the hits that are planted in it.
struct Workload {
  std::string keyword_list;  // one keyword a line, as the list file holds them
  std::string body;
};

Workload MakeWorkload(bool with_hits) {
  std::mt19937 random(20240611);
  std::vector<std::string> keywords;
  Workload workload;
  for (std::size_t i = 0; i < KeywordCount; ++i) {
    keywords.push_back(RandomWord(random, 6, 12));
    workload.keyword_list += keywords.back() + "\r\n";
  }
  for (std::size_t words = 1; workload.body.size() < BodyBytes; ++words) {
    // Every thousandth word: a keyword and a number that passes the 11-test.
    if (with_hits && words % 1000 == 0) {
      workload.body += keywords[words % KeywordCount] + " 111222333 ";
    }
    workload.body += RandomWord(random, 1, 10) + (words % 15 == 0 ? ".\r\n" : " ");
  }
  workload.body.resize(BodyBytes);
  return workload;
}

void BM_ItemSendMail(benchmark::State& state) {
  const Workload workload = MakeWorkload(state.range(0) != 0);

  testing::FakeRegistry registry;
  testing::FakeRegistry::PutDword(registry.user, SettingCheckPrivacyKeywords, 1);
  SettingsStore settings(registry);
  testing::FakeListPlatform list_platform;
  list_platform.served[std::string(DefaultPrivacyListUrl)] = workload.keyword_list;
  ListSource lists(settings, list_platform);
  AnswerNo message_boxes;
  testing::FakeCheckDomainView dialog;
  testing::FakeConfigurationView configuration;
  TAddInModule module({settings, lists, message_boxes, dialog, configuration});
  module.adxCOMAddInModuleAddInInitialize();

  testing::FakeOutlook outlook;
  auto item = std::make_shared<testing::FakeItem>();
  item->mail = outlook.Mail();
  item->mail->body = workload.body;

  state.counters["hits"] =
      CountPrivacyHits(workload.body, Implode("|", Explode("\n", workload.keyword_list)));
  for (auto _ : state) {
    bool cancel = false;
    module.adxOutlookAppEvents1ItemSend(item, cancel);
    benchmark::DoNotOptimize(cancel);
  }
  // The first send wrote "true"; every later one checks the body again all the same.
  if (GetMailSecBypass(item->mail.get()) != BypassRoute) state.SkipWithError("no header");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(BodyBytes));
}
BENCHMARK(BM_ItemSendMail)->ArgName("hits")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevado
