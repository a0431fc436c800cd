/*
 * Tests ListSource, which fetches the safe-domain and privacy-keyword lists through a
 * SettingsStore over a FakeRegistry and a FakeListPlatform. A location comes from the argument,
 * then a non-empty managed value, then the user value, which gets the default written when
 * missing. An address is downloaded and a copy kept in the temporary folder, and the copy stands
 * in for later cached fetches while under 360 minutes from now. Any other location is read as a
 * file. Every parameterised case runs for both lists.
 */
#include <gtest/gtest.h>

#include "core/constants.h"
#include "core/lists.h"
#include "tests/core/list_platform_contract.h"
#include "tests/fakes/fake_list_platform.h"
#include "tests/fakes/fake_registry.h"

namespace brevado::testing {
namespace {

// Owns a FakeListPlatform and hands it out as the port, one per test through the factory below.
class FakeListPlatformEnvironment final : public ListPlatformEnvironment {
 public:
  ListPlatform& Port() override { return platform_; }

 private:
  FakeListPlatform platform_;
};

INSTANTIATE_TEST_SUITE_P(Fake, ListPlatformContract,
                         ::testing::Values(ListPlatformFactory{
                             "Fake",
                             [] { return std::make_unique<FakeListPlatformEnvironment>(); }}),
                         [](const auto& param) { return std::string(param.param.name); });

// Copy ages and write times are in milliseconds, like the fake's now and last_write.
constexpr std::int64_t Minutes = 60'000;
constexpr std::int64_t Seconds = 1'000;
// Holds the https scheme, so fetches of it download and write the copy.
constexpr char Url[] = "https://lijsten.zorg.example/lijst.txt";

// The two lists run on the same routine over different names; every case runs for both, so
// a name of one list used for the other shows.
struct ListUnderTest {
  const char* name;
  // Pointer to the ListSource member under test, which Fetch calls on lists_.
  std::string (ListSource::*fetch)(std::string_view, bool);
  std::string_view setting;
  std::string_view default_location;
  std::string_view copy_name;
  friend void PrintTo(const ListUnderTest& list, std::ostream* out) { *out << list.name; }
};

class ListSourceTest : public ::testing::TestWithParam<ListUnderTest> {
 protected:
  // use_cache defaults to true; tests pass false to force a download past the copy.
  std::string Fetch(std::string_view location, bool use_cache = true) {
    return (lists_.*GetParam().fetch)(location, use_cache);
  }
  std::string Setting() const { return std::string(GetParam().setting); }
  std::string CopyPath() const {
    return platform_.temp_directory + std::string(GetParam().copy_name);
  }
  // A list copy last written age milliseconds ago (a negative age lies in the future).
  void PutCopy(const std::string& text, std::int64_t age) {
    // temp_files is keyed by the full path, and an age of 0 means written at the fake's current
    // now.
    platform_.temp_files[CopyPath()] = {text, platform_.now - age};
  }
  // A failing ASSERT here returns only from this helper, not from the calling test.
  void ExpectCopy(const std::string& text, std::int64_t last_write) {
    const auto copy = platform_.temp_files.find(CopyPath());
    ASSERT_NE(copy, platform_.temp_files.end());
    EXPECT_EQ(copy->second.text, text);
    EXPECT_EQ(copy->second.last_write, last_write);
  }

  // The fields are declared in construction order: settings_ is built on registry_, and lists_ is
  // built on settings_ and platform_.
  FakeRegistry registry_;
  SettingsStore settings_{registry_};
  FakeListPlatform platform_;
  ListSource lists_{settings_, platform_};
};

INSTANTIATE_TEST_SUITE_P(
    BothLists, ListSourceTest,
    ::testing::Values(ListUnderTest{"SafeDomains", &ListSource::GetSafeDomainList,
                                    SettingDomainBookLocation, DefaultDomainListUrl,
                                    DomainListCacheFile},
                      ListUnderTest{"PrivacyKeywords", &ListSource::GetPrivacyKeywordList,
                                    SettingPrivacyKeywordsLocation, DefaultPrivacyListUrl,
                                    PrivacyListCacheFile}),
    [](const auto& param) { return std::string(param.param.name); });

// The empty-location calls pass use_cache false, because all locations share one copy path and the
// copy from the first fetch would otherwise answer them.
TEST_P(ListSourceTest, LocationArgumentWinsOverManagedAndUserValues) {
  FakeRegistry::PutString(registry_.machine, Setting(), "https://beheer.example/lijst.txt");
  FakeRegistry::PutString(registry_.user, Setting(), "https://gebruiker.example/lijst.txt");
  platform_.served = {{"https://beheer.example/lijst.txt", "beheer"},
                      {"https://gebruiker.example/lijst.txt", "gebruiker"},
                      {Url, "argument"}};
  EXPECT_EQ(Fetch(Url), "argument");
  EXPECT_EQ(Fetch("", false), "beheer");
  // Removing the machine value leaves the user value as the source.
  registry_.machine.values.clear();
  EXPECT_EQ(Fetch("", false), "gebruiker");
}

TEST_P(ListSourceTest, ManagedLocationLeavesTheUserValueUncreated) {
  FakeRegistry::PutString(registry_.machine, Setting(), "\\\\server\\lijsten\\lijst.txt");
  platform_.list_files = {{"\\\\server\\lijsten\\lijst.txt", "beheer"}};
  EXPECT_EQ(Fetch(""), "beheer");
  // With a managed location the user value is never read, so the default is never written.
  EXPECT_TRUE(registry_.user.values.empty());
}

// An empty machine value is passed over rather than taken as the location.
TEST_P(ListSourceTest, EmptyManagedValueDoesNotLockTheLocation) {
  FakeRegistry::PutString(registry_.machine, Setting(), "");
  FakeRegistry::PutString(registry_.user, Setting(), "C:\\lijsten\\lijst.txt");
  platform_.list_files = {{"C:\\lijsten\\lijst.txt", "gebruiker"}};
  EXPECT_EQ(Fetch(""), "gebruiker");
}

TEST_P(ListSourceTest, MissingUserValueBecomesTheDefaultLocation) {
  platform_.served = {{std::string(GetParam().default_location), "standaard"}};
  EXPECT_EQ(Fetch(""), "standaard");
  const auto stored = registry_.OpenUserSettings()->Query(Setting());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->type, RegistryValueType::String);
  EXPECT_EQ(stored->text, GetParam().default_location);
}

// Unlike a missing value, an empty user value stays empty: nothing is fetched, and the copy is
// neither used nor overwritten, with or without the cache.
TEST_P(ListSourceTest, EmptyUserValueGivesNoListAndLeavesTheCopyAlone) {
  FakeRegistry::PutString(registry_.user, Setting(), "");
  PutCopy("kopie", 1 * Minutes);
  EXPECT_EQ(Fetch(""), "");
  EXPECT_EQ(Fetch("", false), "");
  EXPECT_TRUE(platform_.downloads.empty());
  ExpectCopy("kopie", platform_.now - 1 * Minutes);
}

TEST_P(ListSourceTest, AnAddressHoldsOneOfThreeSchemesInLowerCaseAnywhere) {
  const std::pair<const char*, bool> cases[] = {
      {"https://lijsten.example/lijst.txt", true},
      {"http://lijsten.example/lijst.txt", true},
      {"ftp://lijsten.example/lijst.txt", true},
      {"C:\\lijsten\\http://lijst.txt", true},
      {" https://lijsten.example/lijst.txt ", true},  // used as it stands, not trimmed
      {"HTTPS://lijsten.example/lijst.txt", false},
      {"Http://lijsten.example/lijst.txt", false},
      {"file:///C:/lijsten/lijst.txt", false},
      {"\\\\server\\lijsten\\lijst.txt", false},
      {"C:\\lijsten\\lijst.txt", false},
  };
  for (const auto& [location, is_address] : cases) {
    // Both sources hold the location, so the result shows which path was taken.
    platform_.served = {{location, "gedownload"}};
    platform_.list_files = {{location, "gelezen"}};
    platform_.temp_files.clear();
    EXPECT_EQ(Fetch(location), is_address ? "gedownload" : "gelezen") << location;
    EXPECT_EQ(platform_.temp_files.count(CopyPath()), is_address ? 1u : 0u) << location;
  }
}

// A missing file gives empty text, not the copy, and no download is tried.
TEST_P(ListSourceTest, FilePathNeitherReadsNorWritesTheCopy) {
  PutCopy("kopie", 1 * Minutes);
  platform_.list_files = {{"C:\\lijsten\\lijst.txt", "bestand"}};
  EXPECT_EQ(Fetch("C:\\lijsten\\lijst.txt"), "bestand");
  EXPECT_EQ(Fetch("C:\\lijsten\\ontbreekt.txt"), "");
  EXPECT_TRUE(platform_.downloads.empty());
  ExpectCopy("kopie", platform_.now - 1 * Minutes);
}

// The cutoff is the absolute distance between now and the write time: 360 minutes less one
// millisecond still uses the copy, exactly 360 minutes downloads, and a copy dated in the future
// counts the same way.
TEST_P(ListSourceTest, CopyStandsInForTheDownloadWhileUnder360MinutesAway) {
  const std::pair<std::int64_t, bool> cases[] = {
      {0, true},
      {359 * Minutes + 59 * Seconds, true},
      {360 * Minutes - 1, true},
      {360 * Minutes, false},
      {3 * 24 * 60 * Minutes, false},
      {-(359 * Minutes + 59 * Seconds), true},  // written in the future: counts by distance
      {-360 * Minutes, false},
  };
  platform_.served = {{Url, "nieuw"}};
  for (const auto& [age, copy_used] : cases) {
    PutCopy("kopie", age);
    platform_.downloads.clear();
    EXPECT_EQ(Fetch(Url), copy_used ? "kopie" : "nieuw") << age;
    EXPECT_EQ(platform_.downloads.size(), copy_used ? 0u : 1u) << age;
    // A used copy keeps its old write time, while a download rewrites it dated now.
    ExpectCopy(copy_used ? "kopie" : "nieuw", copy_used ? platform_.now - age : platform_.now);
  }
}

// An empty copy never counts as a list, so even a fresh one leads to a download.
TEST_P(ListSourceTest, EmptyCopyOfAnyAgeLeadsToADownload) {
  platform_.served = {{Url, "nieuw"}};
  for (const std::int64_t age : {std::int64_t{0}, 1 * Minutes, -1 * Minutes, 400 * Minutes}) {
    PutCopy("", age);
    EXPECT_EQ(Fetch(Url), "nieuw") << age;
    ExpectCopy("nieuw", platform_.now);
  }
}

// Without the cache the copy is not read but is still rewritten, even with a failed download's
// empty text.
TEST_P(ListSourceTest, WithoutTheCacheEveryDownloadRewritesTheCopyEvenWithNothing) {
  PutCopy("kopie", 1 * Minutes);
  platform_.served = {{Url, "nieuw"}};
  EXPECT_EQ(Fetch(Url, false), "nieuw");
  ExpectCopy("nieuw", platform_.now);

  platform_.served.clear();
  // Moving now forward shows that the second write is dated afresh.
  platform_.now += 1 * Minutes;
  EXPECT_EQ(Fetch(Url, false), "");
  ExpectCopy("", platform_.now);
  EXPECT_EQ(platform_.downloads.size(), 2u);
}

// With nothing served, the download gives empty text and an empty copy; the next call skips that
// copy because it is empty and downloads again.
TEST_P(ListSourceTest, FailedDownloadLeavesAnEmptyCopyThatIsNotUsed) {
  EXPECT_EQ(Fetch(Url), "");
  ExpectCopy("", platform_.now);
  platform_.served = {{Url, "nieuw"}};
  EXPECT_EQ(Fetch(Url), "nieuw");
  EXPECT_EQ(platform_.downloads.size(), 2u);
}

// With no temporary folder nothing is stored, so no copy can stand in.
TEST_P(ListSourceTest, WithoutATemporaryFolderEveryCallDownloads) {
  platform_.temp_directory.clear();
  platform_.served = {{Url, "nieuw"}};
  EXPECT_EQ(Fetch(Url), "nieuw");
  EXPECT_EQ(Fetch(Url), "nieuw");
  EXPECT_EQ(platform_.downloads.size(), 2u);
  EXPECT_TRUE(platform_.temp_files.empty());
}

// A copy that cannot be written is no error for the caller: the list still comes back, and since
// nothing was stored each call downloads.
TEST_P(ListSourceTest, CopyThatCannotBeWrittenStillGivesTheList) {
  platform_.temp_files_writable = false;
  platform_.served = {{Url, "nieuw"}};
  EXPECT_EQ(Fetch(Url), "nieuw");
  EXPECT_EQ(Fetch(Url), "nieuw");
  EXPECT_EQ(platform_.downloads.size(), 2u);
}

// A copy that does not hold the last download must not stand in for it: neither the list it
// was meant to replace nor a failed download's empty text may leave an earlier copy in use.
TEST_P(ListSourceTest, CopyThatCannotBeWrittenIsRemovedSoNoEarlierCopyStandsIn) {
  // Both a successful and a failed download are tried; either way the cached fetch that follows
  // must download rather than return the old text.
  for (const bool served : {true, false}) {
    PutCopy("kopie", 1 * Minutes);
    platform_.temp_files_writable = false;
    platform_.served.clear();
    if (served) platform_.served = {{Url, "nieuw"}};
    EXPECT_EQ(Fetch(Url, false), served ? "nieuw" : "") << served;
    EXPECT_EQ(platform_.temp_files.count(CopyPath()), 0u) << served;

    platform_.temp_files_writable = true;
    platform_.served = {{Url, "daarna"}};
    platform_.downloads.clear();
    EXPECT_EQ(Fetch(Url), "daarna") << served;
    EXPECT_EQ(platform_.downloads.size(), 1u) << served;
  }
}

// A registry failure arrives as a RegistryError rather than as empty text. A DWORD in the managed
// slot is ignored while a location is passed, but fails the type check once the location is empty.
// A user key that refuses access fails when the default is written, so only the first call
// downloads.
TEST_P(ListSourceTest, RegistryErrorsReachTheCaller) {
  const std::string setting = Setting();
  FakeRegistry::PutDword(registry_.machine, setting, 1);
  EXPECT_EQ(Fetch(Url), "");  // an argument needs no setting
  try {
    Fetch("");
    ADD_FAILURE() << "no error for a managed location that is no string";
  } catch (const RegistryError& error) {
    EXPECT_EQ(error.what(), "Invalid data type for '" + setting + "'");
  }

  registry_.machine.values.clear();
  registry_.user.refuses_access = true;
  try {
    Fetch("");
    ADD_FAILURE() << "no error for a user key that cannot be opened";
  } catch (const RegistryError& error) {
    EXPECT_EQ(error.what(), "Failed to set data for '" + setting + "'");
  }
  EXPECT_EQ(platform_.downloads, std::vector<std::string>{Url});
}

// The two lists keep separate copy files in the same folder, so fetching one never replaces the
// other's copy.
TEST(ListSource, EachListKeepsItsOwnCopyInTheTemporaryFolder) {
  FakeRegistry registry;
  SettingsStore settings(registry);
  FakeListPlatform platform;
  ListSource lists(settings, platform);
  platform.served = {{"https://a.example/domeinen.txt", "\nzorg.example\n"},
                     {"https://a.example/privacy.txt", "bsn\n"}};

  EXPECT_EQ(lists.GetSafeDomainList("https://a.example/domeinen.txt", true), "\nzorg.example\n");
  EXPECT_EQ(lists.GetPrivacyKeywordList("https://a.example/privacy.txt", true), "bsn\n");
  EXPECT_EQ(platform.temp_files[platform.temp_directory + "securedomains.dat"].text,
            "\nzorg.example\n");
  EXPECT_EQ(platform.temp_files[platform.temp_directory + "privacykeywords.dat"].text, "bsn\n");
  EXPECT_EQ(platform.temp_files.size(), 2u);
}

}  // namespace
}  // namespace brevado::testing
