/*
 * Tests the configuration dialog TConfiguration against fakes for the registry, list fetching,
 * message boxes and the view. A setting with a value in the machine hive counts as managed: its
 * caption gets a star, its control is disabled, the machine value is shown and the user value is
 * never written. Other settings come from the user hive, and defaults are written when absent. A
 * close with OK fetches each non-empty, unmanaged location. If a fetch fails, the dialog asks
 * whether to store anyway, and then writes every enabled setting in StoreOrder. A No answer or a
 * failed write keeps the dialog open. WriteRecordingRegistry sits between the store and
 * FakeRegistry to log user writes and refuse one chosen name.
 */
#include "config/configuration.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "config/configuration_layout.h"
#include "core/constants.h"
#include "core/text.h"
#include "tests/fakes/fake_configuration_view.h"
#include "tests/fakes/fake_list_platform.h"
#include "tests/fakes/fake_message_boxes.h"
#include "tests/fakes/fake_registry.h"

namespace brevado::testing {
namespace {

using Hive = FakeRegistry::Hive;

// The exact text of the question asked when a location's list cannot be fetched. Boxes are
// compared whole, so any change of wording in the dialog must be made here as well.
constexpr std::string_view DomainListQuestion =
    "Er kan geen lijst met veilige domeinen worden opgehaald van de opgegeven locatie, wilt u "
    "de configuratie toch opslaan?";
constexpr std::string_view PrivacyListQuestion =
    "Er kan geen lijst met privacy gevoelige worden opgehaald van de opgegeven locatie, wilt u "
    "de configuratie toch opslaan?";
constexpr unsigned QuestionFlags = 0x20 | 0x4;  // MB_ICONQUESTION | MB_YESNO
constexpr unsigned ErrorFlags = 0x0 | 0x10;     // MB_OK | MB_ICONERROR

// Domain and privacy questions share the title and flags and differ only in text. Tests tell which
// location was asked about by comparing with these two.
const ShownBox DomainListBox{std::string(DomainListQuestion), "Ongeldige locatie", QuestionFlags};
const ShownBox PrivacyListBox{std::string(PrivacyListQuestion), "Ongeldige locatie", QuestionFlags};
// An error box carries the given message under a fixed title, with only an OK button and the error
// icon.
ShownBox ErrorBox(std::string message) { return {std::move(message), "Configuratie", ErrorFlags}; }

// The six settings by name, with the plain caption of the control that marks each.
const std::map<std::string, std::string> PlainCaptions = {
    {"CheckRecipients", "Controleer domein(en) ontvanger(s) bij verzenden"},
    {"CheckPrivacyKeywords", "Controleer inhoud email op privacy gevoelige woorden bij verzenden"},
    {"CheckAttachments", "Controleer email op bijlage(n)"},
    {"MarkSecuredEmailSend", "Makeer veilig verstuurde email"},
    {"DomainBookLocation", "Locatie lijst veilige domeinen:"},
    {"PrivacyKeywordsLocation", "Locatie lijst privacy gevoelige woorden:"},
};

// How the dialog shows a setting: the caption that marks it, and whether the user may edit it.
struct Shown {
  std::string caption;
  bool enabled = true;
  friend bool operator==(const Shown&, const Shown&) = default;
  // Lets gtest print which setting differs when the maps from ShownSettings and Expected do not
  // match.
  friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{\"" << shown.caption << "\", " << (shown.enabled ? "enabled" : "disabled")
               << "}";
  }
};

// For the two locations and CheckAttachments, the caption comes from a label, while the enabled
// state comes from the edit or combo box next to it. The check boxes give both themselves.
std::map<std::string, Shown> ShownSettings(const TConfiguration& dialog) {
  return {
      {"CheckRecipients", {dialog.CheckBox1.Caption, dialog.CheckBox1.Enabled}},
      {"CheckPrivacyKeywords", {dialog.CheckBox2.Caption, dialog.CheckBox2.Enabled}},
      {"CheckAttachments", {dialog.Label3.Caption, dialog.ComboBox1.Enabled}},
      {"MarkSecuredEmailSend", {dialog.CheckBox4.Caption, dialog.CheckBox4.Enabled}},
      {"DomainBookLocation", {dialog.Label1.Caption, dialog.Edit1.Enabled}},
      {"PrivacyKeywordsLocation", {dialog.Label2.Caption, dialog.Edit2.Enabled}},
  };
}

// Managed settings starred and locked, the others plain and open to the user.
std::map<std::string, Shown> Expected(const std::set<std::string>& managed) {
  std::map<std::string, Shown> expected;
  for (const auto& [name, caption] : PlainCaptions) {
    // For example, with managed = {"CheckRecipients"} that entry becomes its caption plus " *" and
    // disabled, while the other five stay plain and enabled.
    expected[name] = managed.contains(name) ? Shown{caption + " *", false} : Shown{caption, true};
  }
  return expected;
}

// Every setting named in PlainCaptions, for the case where all six are managed.
std::set<std::string> AllSettings() {
  std::set<std::string> names;
  for (const auto& entry : PlainCaptions) names.insert(entry.first);
  return names;
}

// Without a managed setting the notice label is hidden and the form is 26 shorter than the notice
// layout (364 against 390). Button1 and HTMLabel2 sit 25 higher.
void ExpectPlainLayout(const TConfiguration& dialog) {
  EXPECT_EQ(dialog.Height, 364);
  EXPECT_EQ(dialog.Button1.Top, 295);
  EXPECT_EQ(dialog.HTMLabel2.Top, 300);
  EXPECT_FALSE(dialog.Label4.Visible);
}

void ExpectNoticeLayout(const TConfiguration& dialog) {
  EXPECT_EQ(dialog.Height, 390);
  EXPECT_EQ(dialog.Button1.Top, 320);
  EXPECT_EQ(dialog.HTMLabel2.Top, 325);
  EXPECT_TRUE(dialog.Label4.Visible);
  EXPECT_EQ(dialog.Label4.Caption,
            "Instellingen gemarkeerd met een * worden beheerd door uw organisatie.");
}

// Passes everything on to the fake registry and records every write to the user's key in
// order. The write of the value named `refused` fails, as on a key that refuses it.
class WriteRecordingRegistry final : public Registry {
 public:
  // Holds a reference, so the FakeRegistry must outlive it. The fixture declares fake before
  // registry for that reason.
  explicit WriteRecordingRegistry(FakeRegistry& registry) : registry_(registry) {}

  // Machine reads pass straight through unwrapped, so only writes to the user key are recorded.
  std::unique_ptr<RegistryKey> OpenMachineSettings() const override {
    return registry_.OpenMachineSettings();
  }
  // Each opened user key is wrapped so that its writes report back to this object's log and
  // refused name.
  std::unique_ptr<RegistryKey> OpenUserSettings() override {
    return std::make_unique<Key>(registry_.OpenUserSettings(), *this);
  }

  // Value names in the order they were written, failed writes included, since Record logs a name
  // before the write is tried.
  std::vector<std::string> writes;
  // Set to a value name to make writes of that name fail. Tests clear it to let writes pass again.
  std::string refused;

 private:
  class Key final : public RegistryKey {
   public:
    Key(std::unique_ptr<RegistryKey> key, WriteRecordingRegistry& owner)
        : key_(std::move(key)), owner_(owner) {}
    std::optional<RegistryValue> Query(std::string_view name) const override {
      return key_->Query(name);
    }
    bool SetString(std::string_view name, std::string_view text) override {
      // Record runs first so that a refused attempt is still logged. && then skips the real write,
      // leaving the stored value as it was.
      return Record(name) && key_->SetString(name, text);
    }
    bool SetDword(std::string_view name, std::int32_t number) override {
      return Record(name) && key_->SetDword(name, number);
    }

   private:
    bool Record(std::string_view name) {
      owner_.writes.emplace_back(name);
      return name != owner_.refused;
    }
    std::unique_ptr<RegistryKey> key_;
    WriteRecordingRegistry& owner_;
  };

  FakeRegistry& registry_;
};

// The order in which a close writes: each location ahead of its own switch, then the two remaining
// switches. It differs from the order in which missing defaults are written when the dialog is
// shown.
const std::vector<std::string> StoreOrder = {"DomainBookLocation",      "CheckRecipients",
                                             "PrivacyKeywordsLocation", "CheckPrivacyKeywords",
                                             "CheckAttachments",        "MarkSecuredEmailSend"};

class ConfigurationTest : public ::testing::Test {
 protected:
  // Both default locations serve a list, so a plain close passes the check without a question.
  // Tests erase or replace these entries to make a fetch fail.
  ConfigurationTest() {
    list_platform.served[std::string(DefaultDomainListUrl)] = "\nzorg.example\n";
    list_platform.served[std::string(DefaultPrivacyListUrl)] = "bsn\npatiënt\n";
  }

  // A user value as stored: "dword <n>", "sz <text>", or "absent".
  std::string Stored(std::string_view name) const {
    // The fake's values are keyed by lower-case name, so a mixed-case setting name is lowered
    // before the lookup.
    const auto found = fake.user.values.find(LowerAscii(name));
    if (found == fake.user.values.end()) return "absent";
    const RegistryValue& value = found->second;
    if (value.type == RegistryValueType::Dword) return "dword " + std::to_string(value.number);
    if (value.type == RegistryValueType::String) return "sz " + value.text;
    return "other";
  }

  std::string CopyPath(std::string_view file_name) const {
    // Where the fake list platform keeps the copy of a fetched list, given the copy file's name.
    return list_platform.temp_directory + std::string(file_name);
  }

  // Members are built in declaration order, and each is built from those above it. Reordering them
  // would hand references to objects not yet built.
  FakeRegistry fake;
  WriteRecordingRegistry registry{fake};
  SettingsStore settings{registry};
  FakeListPlatform list_platform;
  ListSource lists{settings, list_platform};
  FakeMessageBoxes message_boxes;
  FakeConfigurationView view;
  TConfiguration dialog{{settings, lists, message_boxes, view}};
};

// With both hives empty, every control shows its default. The show writes all six defaults to the
// user key, switches as 0 and locations as the default addresses, and fetches no list.
TEST_F(ConfigurationTest, WithNothingManagedShowsThePlainLayoutAndWritesMissingDefaults) {
  dialog.HandleShow();

  ExpectPlainLayout(dialog);
  EXPECT_EQ(ShownSettings(dialog), Expected({}));
  EXPECT_FALSE(dialog.CheckBox1.Checked);
  EXPECT_FALSE(dialog.CheckBox2.Checked);
  EXPECT_EQ(dialog.ComboBox1.ItemIndex, 0);
  EXPECT_FALSE(dialog.CheckBox4.Checked);
  EXPECT_EQ(dialog.Edit1.Text, DefaultDomainListUrl);
  EXPECT_EQ(dialog.Edit2.Text, DefaultPrivacyListUrl);

  // Defaults are written switches first, then locations, which is not StoreOrder.
  EXPECT_EQ(registry.writes,
            (std::vector<std::string>{"CheckRecipients", "CheckPrivacyKeywords", "CheckAttachments",
                                      "MarkSecuredEmailSend", "DomainBookLocation",
                                      "PrivacyKeywordsLocation"}));
  EXPECT_EQ(Stored("CheckRecipients"), "dword 0");
  EXPECT_EQ(Stored("CheckPrivacyKeywords"), "dword 0");
  EXPECT_EQ(Stored("CheckAttachments"), "dword 0");
  EXPECT_EQ(Stored("MarkSecuredEmailSend"), "dword 0");
  EXPECT_EQ(Stored("DomainBookLocation"), "sz " + std::string(DefaultDomainListUrl));
  EXPECT_EQ(Stored("PrivacyKeywordsLocation"), "sz " + std::string(DefaultPrivacyListUrl));
  EXPECT_TRUE(list_platform.downloads.empty()) << "opening fetches no list";
}

// Values already present are shown as stored, and nothing is written. An empty location string
// counts as present, so it is kept rather than replaced by the default.
TEST_F(ConfigurationTest, ShowsTheUsersOwnValuesAndWritesNothingOnOpen) {
  FakeRegistry::PutDword(fake.user, "CheckRecipients", 1);
  FakeRegistry::PutDword(fake.user, "CheckPrivacyKeywords", 2);  // any non-zero is true
  FakeRegistry::PutDword(fake.user, "CheckAttachments", 2);
  FakeRegistry::PutDword(fake.user, "MarkSecuredEmailSend", 1);
  FakeRegistry::PutString(fake.user, "DomainBookLocation", "\\\\bestand\\lijsten\\domains.txt");
  FakeRegistry::PutString(fake.user, "PrivacyKeywordsLocation", "");  // the default stays out

  dialog.HandleShow();

  EXPECT_TRUE(dialog.CheckBox1.Checked);
  EXPECT_TRUE(dialog.CheckBox2.Checked);
  EXPECT_EQ(dialog.ComboBox1.ItemIndex, 2);
  EXPECT_TRUE(dialog.CheckBox4.Checked);
  EXPECT_EQ(dialog.Edit1.Text, "\\\\bestand\\lijsten\\domains.txt");
  EXPECT_EQ(dialog.Edit2.Text, "");
  EXPECT_TRUE(registry.writes.empty());
}

// One managed-setting case: which setting, how to put its machine value, and how the dialog must
// show that value.
struct ManagedCase {
  std::string name;
  std::function<void(Hive&)> put;  // the organisation's value
  std::function<void(const TConfiguration&)> expect_shown;
};

class OneManagedSettingTest : public ConfigurationTest,
                              public ::testing::WithParamInterface<ManagedCase> {};

// After two shows only that setting is starred and disabled, and the notice appears. Its user
// value is never written, at the show or at the close, while the other five are written in
// StoreOrder.
TEST_P(OneManagedSettingTest, LocksAndStarsOnlyThatSettingAndNeverTouchesItsUserValue) {
  const ManagedCase& managed = GetParam();
  managed.put(fake.machine);

  dialog.HandleShow();
  dialog.HandleShow();  // captions are set whole: a second show stars nothing twice

  ExpectNoticeLayout(dialog);
  EXPECT_EQ(ShownSettings(dialog), Expected({managed.name}));
  managed.expect_shown(dialog);
  EXPECT_EQ(Stored(managed.name), "absent");

  // Cleared so that only the close's writes are compared. The shows wrote the five unmanaged
  // defaults.
  registry.writes.clear();
  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Ok));
  std::vector<std::string> stored = StoreOrder;
  // For example, with CheckAttachments managed, the expected writes are the other five names in
  // StoreOrder.
  std::erase(stored, managed.name);
  EXPECT_EQ(registry.writes, stored);
}

// The last lambda names each instance after its setting, so a failure report shows which setting
// was managed.
INSTANTIATE_TEST_SUITE_P(
    Settings, OneManagedSettingTest,
    ::testing::Values(
        ManagedCase{"CheckRecipients",
                    [](Hive& hive) { FakeRegistry::PutDword(hive, "CheckRecipients", 1); },
                    [](const TConfiguration& dialog) { EXPECT_TRUE(dialog.CheckBox1.Checked); }},
        ManagedCase{"CheckPrivacyKeywords",
                    [](Hive& hive) { FakeRegistry::PutDword(hive, "CheckPrivacyKeywords", 1); },
                    [](const TConfiguration& dialog) { EXPECT_TRUE(dialog.CheckBox2.Checked); }},
        ManagedCase{"CheckAttachments",
                    [](Hive& hive) { FakeRegistry::PutDword(hive, "CheckAttachments", 1); },
                    [](const TConfiguration& dialog) { EXPECT_EQ(dialog.ComboBox1.ItemIndex, 1); }},
        ManagedCase{"MarkSecuredEmailSend",
                    [](Hive& hive) { FakeRegistry::PutDword(hive, "MarkSecuredEmailSend", 1); },
                    [](const TConfiguration& dialog) { EXPECT_TRUE(dialog.CheckBox4.Checked); }},
        ManagedCase{"DomainBookLocation",
                    [](Hive& hive) {
                      FakeRegistry::PutString(hive, "DomainBookLocation",
                                              "https://organisatie.example/domains.txt");
                    },
                    [](const TConfiguration& dialog) {
                      EXPECT_EQ(dialog.Edit1.Text, "https://organisatie.example/domains.txt");
                    }},
        ManagedCase{"PrivacyKeywordsLocation",
                    [](Hive& hive) {
                      FakeRegistry::PutString(hive, "PrivacyKeywordsLocation",
                                              "\\\\organisatie\\privacy.txt");
                    },
                    [](const TConfiguration& dialog) {
                      EXPECT_EQ(dialog.Edit2.Text, "\\\\organisatie\\privacy.txt");
                    }}),
    [](const auto& test) { return test.param.name; });

// With all six managed, a close with OK returns true without fetching any list and without any
// write, as no setting is the user's to store.
TEST_F(ConfigurationTest, WithAllSixManagedLocksEverythingAndClosesWithoutCheckOrStore) {
  FakeRegistry::PutDword(fake.machine, "CheckRecipients", 1);
  // A managed 0 is still managed: for a switch, presence in the machine hive decides, not the
  // value.
  FakeRegistry::PutDword(fake.machine, "CheckPrivacyKeywords", 0);
  FakeRegistry::PutDword(fake.machine, "CheckAttachments", 2);
  FakeRegistry::PutDword(fake.machine, "MarkSecuredEmailSend", 1);
  FakeRegistry::PutString(fake.machine, "DomainBookLocation", "https://org.example/leeg.txt");
  FakeRegistry::PutString(fake.machine, "PrivacyKeywordsLocation", "https://org.example/p.txt");

  dialog.HandleShow();

  ExpectNoticeLayout(dialog);
  EXPECT_EQ(ShownSettings(dialog), Expected(AllSettings()));
  EXPECT_TRUE(dialog.CheckBox1.Checked);
  EXPECT_FALSE(dialog.CheckBox2.Checked);
  EXPECT_EQ(dialog.ComboBox1.ItemIndex, 2);
  EXPECT_TRUE(dialog.CheckBox4.Checked);
  EXPECT_EQ(dialog.Edit1.Text, "https://org.example/leeg.txt");
  EXPECT_EQ(dialog.Edit2.Text, "https://org.example/p.txt");

  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Ok));
  EXPECT_TRUE(list_platform.downloads.empty()) << "a managed location is never checked";
  EXPECT_TRUE(registry.writes.empty());
}

// A machine switch of 0 overrides the user's 1. Empty machine locations count as unmanaged,
// leaving the user's location or the default shown and its control open.
TEST_F(ConfigurationTest, ASwitchIsManagedWhenItExistsALocationOnlyWhenNotEmpty) {
  FakeRegistry::PutDword(fake.machine, "CheckRecipients", 0);
  FakeRegistry::PutDword(fake.user, "CheckRecipients", 1);
  FakeRegistry::PutString(fake.machine, "DomainBookLocation", "");
  FakeRegistry::PutString(fake.machine, "PrivacyKeywordsLocation", "");
  FakeRegistry::PutString(fake.user, "DomainBookLocation", "C:\\lijsten\\domains.txt");

  dialog.HandleShow();

  EXPECT_EQ(ShownSettings(dialog), Expected({"CheckRecipients"}));
  EXPECT_FALSE(dialog.CheckBox1.Checked) << "the organisation's 0, not the user's 1";
  EXPECT_EQ(dialog.Edit1.Text, "C:\\lijsten\\domains.txt");
  EXPECT_EQ(dialog.Edit2.Text, DefaultPrivacyListUrl);
}

struct AttachmentCase {
  bool managed;
  std::int32_t stored;
};

class AttachmentModeTest : public ConfigurationTest,
                           public ::testing::WithParamInterface<AttachmentCase> {};

// A mode outside the combo box's items (3 and -1 here) shows item 0. At the close a user value is
// rewritten as 0, while a managed one leaves the user key without the value.
TEST_P(AttachmentModeTest, OutOfRangeShowsNooitAndAUserValueIsStoredAsZero) {
  const AttachmentCase& c = GetParam();
  FakeRegistry::PutDword(c.managed ? fake.machine : fake.user, "CheckAttachments", c.stored);

  dialog.HandleShow();
  EXPECT_EQ(dialog.ComboBox1.ItemIndex, 0) << "Nooit";
  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Ok));

  EXPECT_EQ(Stored("CheckAttachments"), c.managed ? "absent" : "dword 0");
}

INSTANTIATE_TEST_SUITE_P(Modes, AttachmentModeTest,
                         ::testing::Values(AttachmentCase{false, 3}, AttachmentCase{false, -1},
                                           AttachmentCase{true, 3}, AttachmentCase{true, -1}),
                         [](const auto& test) {
                           // Instance names must be plain alphanumeric, hence "Minus1" for -1,
                           // giving names such as UserMinus1 and Managed3.
                           return std::string(test.param.managed ? "Managed" : "User") +
                                  (test.param.stored < 0 ? "Minus1" : "3");
                         });

// Locations are stored exactly as typed, spaces included, and the same untrimmed text is fetched.
// A location that names a local file is read from list_files rather than downloaded, and no list
// copy is written for it.
TEST_F(ConfigurationTest, ACloseStoresEveryEnabledControlInOrderWithLocationsAsTyped) {
  list_platform.served[" https://lijsten.example/domeinen.txt "] = "\nzorg.example\n";
  list_platform.list_files["C:\\lijsten\\privacy.txt"] = "bsn\n";
  dialog.HandleShow();
  registry.writes.clear();

  dialog.Edit1.Text = " https://lijsten.example/domeinen.txt ";
  dialog.CheckBox1.Checked = true;
  dialog.Edit2.Text = "C:\\lijsten\\privacy.txt";
  dialog.CheckBox2.Checked = true;
  dialog.ComboBox1.ItemIndex = 2;
  dialog.CheckBox4.Checked = true;
  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Ok));

  EXPECT_EQ(registry.writes, StoreOrder);
  EXPECT_EQ(Stored("DomainBookLocation"), "sz  https://lijsten.example/domeinen.txt ");
  EXPECT_EQ(Stored("CheckRecipients"), "dword 1");
  EXPECT_EQ(Stored("PrivacyKeywordsLocation"), "sz C:\\lijsten\\privacy.txt");
  EXPECT_EQ(Stored("CheckPrivacyKeywords"), "dword 1");
  EXPECT_EQ(Stored("CheckAttachments"), "dword 2");
  EXPECT_EQ(Stored("MarkSecuredEmailSend"), "dword 1");
  EXPECT_EQ(list_platform.downloads,
            std::vector<std::string>{" https://lijsten.example/domeinen.txt "});
  EXPECT_FALSE(list_platform.temp_files.contains(CopyPath(PrivacyListCacheFile)))
      << "a list read from a file has no list copy";
}

// Every close rewrites all six settings even when nothing changed. Tests that compare writes
// therefore clear the log after HandleShow.
TEST_F(ConfigurationTest, UnchangedSettingsAreStoredAgainAtEveryClose) {
  dialog.HandleShow();
  registry.writes.clear();
  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Ok));
  EXPECT_EQ(registry.writes, StoreOrder);
}

// An empty location leads to neither a fetch nor a question and is stored as an empty string.
TEST_F(ConfigurationTest, AnEmptyLocationIsNeitherCheckedNorRefusedAndIsStoredEmpty) {
  dialog.HandleShow();
  dialog.Edit1.Text = "";
  dialog.Edit2.Text = "";

  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Ok));

  EXPECT_TRUE(list_platform.downloads.empty());
  EXPECT_EQ(Stored("DomainBookLocation"), "sz ");
  EXPECT_EQ(Stored("PrivacyKeywordsLocation"), "sz ");
}

// No makes the attempt return false before the second location is fetched and before any write.
// The next attempt fetches the first location again and asks again.
TEST_F(ConfigurationTest, NoToTheFirstQuestionKeepsTheDialogOpenAndTheNextAttemptAsksAgain) {
  list_platform.served.erase(std::string(DefaultDomainListUrl));
  dialog.HandleShow();
  dialog.CheckBox1.Checked = true;
  registry.writes.clear();

  // Answers are queued and used one per box shown; Answer returns the fake so calls can be
  // chained.
  message_boxes.Answer(mb::IdNo);
  EXPECT_FALSE(dialog.HandleCloseAttempt(ModalResult::Ok));
  EXPECT_EQ(message_boxes.shown, std::vector{DomainListBox});
  EXPECT_EQ(list_platform.downloads, std::vector{std::string(DefaultDomainListUrl)})
      << "the second location waits for the next attempt";
  EXPECT_TRUE(registry.writes.empty()) << "not even the changed check box";
  EXPECT_EQ(Stored("CheckRecipients"), "dword 0");

  message_boxes.Answer(mb::IdYes);
  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Ok));
  EXPECT_EQ(message_boxes.shown, (std::vector{DomainListBox, DomainListBox}));
  // Three fetches: the first location at each attempt, and the second only at the accepted one.
  EXPECT_EQ(list_platform.downloads,
            (std::vector<std::string>{std::string(DefaultDomainListUrl),
                                      std::string(DefaultDomainListUrl),
                                      std::string(DefaultPrivacyListUrl)}));
  EXPECT_EQ(Stored("CheckRecipients"), "dword 1");
  EXPECT_EQ(Stored("DomainBookLocation"), "sz " + std::string(DefaultDomainListUrl));
}

// Both locations are checked before any write, so No to the second question leaves even the
// accepted first location unstored.
TEST_F(ConfigurationTest, YesToTheFirstQuestionAndNoToTheSecondStoresNothing) {
  dialog.HandleShow();
  dialog.Edit1.Text = "https://nergens.example/domains.txt";
  dialog.Edit2.Text = "C:\\ontbreekt\\privacy.txt";
  registry.writes.clear();

  message_boxes.Answer(mb::IdYes).Answer(mb::IdNo);
  EXPECT_FALSE(dialog.HandleCloseAttempt(ModalResult::Ok));

  EXPECT_EQ(message_boxes.shown, (std::vector{DomainListBox, PrivacyListBox}));
  EXPECT_TRUE(registry.writes.empty()) << "the accepted first location included";
  EXPECT_EQ(Stored("DomainBookLocation"), "sz " + std::string(DefaultDomainListUrl));
}

// The copy of the domain list is rewritten with whatever each attempt fetched, even an empty list
// that leads to a question. Its write time moves to the fake's now. A copy written 60'000 before
// now is not used in place of the failed fetch.
TEST_F(ConfigurationTest, EveryAttemptDownloadsAnewAndRewritesTheListCopyEvenWhenRefused) {
  const std::string copy = CopyPath(DomainListCacheFile);
  list_platform.temp_files[copy] = {"\noud.example\n", list_platform.now - 60'000};
  // An empty list counts as a failed fetch, so the first attempt asks and No keeps the dialog
  // open.
  list_platform.served[std::string(DefaultDomainListUrl)] = "";
  dialog.HandleShow();

  message_boxes.Answer(mb::IdNo);
  EXPECT_FALSE(dialog.HandleCloseAttempt(ModalResult::Ok));
  EXPECT_EQ(list_platform.temp_files[copy].text, "") << "a young copy does not stand in";
  EXPECT_EQ(list_platform.temp_files[copy].last_write, list_platform.now);

  list_platform.served[std::string(DefaultDomainListUrl)] = "\nnieuw.example\n";
  // Moving the clock shows that the second attempt writes the copy again instead of keeping the
  // first one.
  list_platform.now += 60'000;
  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Ok));
  EXPECT_EQ(list_platform.temp_files[copy].text, "\nnieuw.example\n");
  EXPECT_EQ(list_platform.temp_files[copy].last_write, list_platform.now);
  EXPECT_EQ(list_platform.temp_files[CopyPath(PrivacyListCacheFile)].text, "bsn\npatiënt\n");
  EXPECT_EQ(list_platform.downloads,
            (std::vector<std::string>{std::string(DefaultDomainListUrl),
                                      std::string(DefaultDomainListUrl),
                                      std::string(DefaultPrivacyListUrl)}));
}

// A registry fault met while the dialog is filled: how to cause it, the error box text, the writes
// the single close makes, and an optional step that removes the fault before that close.
struct FillFailure {
  std::string name;
  std::function<void(FakeRegistry&)> break_registry;
  std::string message;
  // What the close stores: what was filled, and the user's setting whose read failed.
  std::vector<std::string> stored;
  std::function<void(FakeRegistry&)> before_close = [](FakeRegistry&) {};
  // Names the case in gtest output instead of printing the struct's bytes.
  friend void PrintTo(const FillFailure& failure, std::ostream* out) { *out << failure.name; }
};

class FillFailureTest : public ConfigurationTest,
                        public ::testing::WithParamInterface<FillFailure> {};

// ShowModal fills the dialog, reports the fault with one OK box, shows once and closes through the
// view's scripted attempt. Filling stops at the fault, and Edit2 is never reached or is the one
// that failed, so it keeps the form's text and stays disabled.
TEST_P(FillFailureTest, IsReportedAndTheDialogShowsWithTheControlsNeverReachedLocked) {
  const FillFailure& failure = GetParam();
  failure.break_registry(fake);
  message_boxes.Answer(mb::IdOk);
  // Runs when the view attempts the close. Clearing the log there keeps defaults written during
  // the fill out of the comparison.
  view.Attempt([&](TConfiguration&) {
    failure.before_close(fake);
    registry.writes.clear();
  });

  dialog.ShowModal();

  EXPECT_EQ(message_boxes.shown, std::vector{ErrorBox(failure.message)});
  EXPECT_EQ(view.shows, 1);
  EXPECT_EQ(view.close_attempts, 1);
  EXPECT_EQ(registry.writes, failure.stored);
  // Never filled: the stored form's text, and nothing the user could change and store.
  EXPECT_EQ(dialog.Edit2.Text, configuration_layout::Edit2.text);
  EXPECT_FALSE(dialog.Edit2.Enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, FillFailureTest,
    ::testing::Values(
        FillFailure{"UserSwitchOfTheWrongType",
                    [](FakeRegistry& registry) {
                      // A user switch stored as a string fails the read. The close stores the
                      // switch filled before it and the failed one itself, whose control is open
                      // for the user to correct.
                      FakeRegistry::PutString(registry.user, "CheckPrivacyKeywords", "true");
                    },
                    "Failed to get data for 'CheckPrivacyKeywords'",
                    {"CheckRecipients", "CheckPrivacyKeywords"}},
        FillFailure{"ManagedModeOfTheWrongType",
                    [](FakeRegistry& registry) {
                      // A managed value of the wrong type gets its own message and stays locked,
                      // so only the two switches filled before it are stored.
                      FakeRegistry::PutString(registry.machine, "CheckAttachments", "2");
                    },
                    "Invalid data type for 'CheckAttachments'",
                    {"CheckRecipients", "CheckPrivacyKeywords"}},
        FillFailure{"ManagedLocationOfTheWrongType",
                    [](FakeRegistry& registry) {
                      // The privacy location is filled last, so every other setting is stored, in
                      // StoreOrder with the domain location first.
                      FakeRegistry::PutDword(registry.machine, "PrivacyKeywordsLocation", 1);
                    },
                    "Invalid data type for 'PrivacyKeywordsLocation'",
                    {"DomainBookLocation", "CheckRecipients", "CheckPrivacyKeywords",
                     "CheckAttachments", "MarkSecuredEmailSend"}},
        // Only while the dialog opens: a key that keeps refusing keeps the dialog open, as
        // any write that fails at the close does.
        FillFailure{"UserKeyRefusingAccessAtTheOpen",
                    [](FakeRegistry& registry) { registry.user.refuses_access = true; },
                    "Failed to set data for 'CheckRecipients'",
                    {"CheckRecipients"},
                    [](FakeRegistry& registry) { registry.user.refuses_access = false; }}),
    [](const auto& test) { return test.param.name; });

// The user's own value of the wrong type can be mended: its control is open, and the close
// stores it with the right type; the settings never reached stay as they were.
TEST_F(ConfigurationTest, AUserValueOfTheWrongTypeIsStoredAnewAndTheUnreadSettingsStay) {
  // The CheckAttachments read fails during the fill. Its combo box stays enabled with the form's
  // item, and later controls stay disabled with the form's text. The close stores only enabled
  // controls, so unread user values such as MarkSecuredEmailSend's 1 stay, and DomainBookLocation
  // stays absent.
  FakeRegistry::PutString(fake.user, "CheckAttachments", "x");
  FakeRegistry::PutDword(fake.user, "MarkSecuredEmailSend", 1);
  FakeRegistry::PutString(fake.user, "PrivacyKeywordsLocation", "C:\\eigen\\privacy.txt");
  message_boxes.Answer(mb::IdOk);

  dialog.HandleShow();
  EXPECT_EQ(message_boxes.shown, std::vector{ErrorBox("Invalid data type for 'CheckAttachments'")});
  ExpectPlainLayout(dialog);
  EXPECT_EQ(dialog.Label3.Caption, "Controleer email op bijlage(n)");
  EXPECT_TRUE(dialog.ComboBox1.Enabled);
  EXPECT_EQ(dialog.ComboBox1.ItemIndex, 0) << "the stored form's item";
  EXPECT_FALSE(dialog.CheckBox4.Enabled);
  EXPECT_EQ(dialog.Edit1.Text, DefaultDomainListUrl) << "the stored form's text";
  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Ok));

  EXPECT_EQ(Stored("CheckAttachments"), "dword 0");
  EXPECT_EQ(Stored("MarkSecuredEmailSend"), "dword 1");
  EXPECT_EQ(Stored("PrivacyKeywordsLocation"), "sz C:\\eigen\\privacy.txt");
  // Edit1 was never filled, so nothing is written for it, not even the default.
  EXPECT_EQ(Stored("DomainBookLocation"), "absent");
}

TEST_F(ConfigurationTest, AFailingWriteIsReportedKeepsWhatWasWrittenAndTheDialogOpen) {
  dialog.HandleShow();
  dialog.Edit1.Text = "C:\\lijsten\\domains.txt";
  list_platform.list_files["C:\\lijsten\\domains.txt"] = "\nzorg.example\n";
  dialog.CheckBox1.Checked = true;
  dialog.CheckBox2.Checked = true;
  message_boxes.Answer(mb::IdOk).Answer(mb::IdOk);

  // With the whole user key refusing, the first write in StoreOrder fails, is reported, and the
  // attempt returns false.
  fake.user.refuses_access = true;
  EXPECT_FALSE(dialog.HandleCloseAttempt(ModalResult::Ok));

  fake.user.refuses_access = false;
  // Only the privacy location is refused now. Writes before it land, and the ones after it, from
  // CheckPrivacyKeywords on, are never tried.
  registry.refused = "PrivacyKeywordsLocation";
  EXPECT_FALSE(dialog.HandleCloseAttempt(ModalResult::Ok));
  EXPECT_EQ(message_boxes.shown,
            (std::vector{ErrorBox("Failed to set data for 'DomainBookLocation'"),
                         ErrorBox("Failed to set data for 'PrivacyKeywordsLocation'")}));
  EXPECT_EQ(Stored("DomainBookLocation"), "sz C:\\lijsten\\domains.txt");
  EXPECT_EQ(Stored("CheckRecipients"), "dword 1");
  EXPECT_EQ(Stored("CheckPrivacyKeywords"), "dword 0") << "after the failing write";

  registry.refused.clear();
  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Ok));
  // Once no write fails, the attempt stores the pending switch and the dialog closes.
  EXPECT_EQ(Stored("CheckPrivacyKeywords"), "dword 1");
}

// A user key that refuses a write would keep the dialog open at every close, while it
// disables every other window of Outlook. The first attempt goes as any other, by either way;
// after it, "OK" keeps trying to store, and the close box leaves without checking or storing.
TEST_F(ConfigurationTest, AfterAFailedStoreTheCloseBoxLeavesWithoutStoringAndOkKeepsTrying) {
  // The refused name is the second write, so each failing attempt logs DomainBookLocation, then
  // CheckRecipients, and stops.
  dialog.HandleShow();
  dialog.CheckBox1.Checked = true;
  dialog.CheckBox2.Checked = true;
  registry.refused = "CheckRecipients";
  registry.writes.clear();
  message_boxes.Answer(mb::IdOk).Answer(mb::IdOk);

  // Before any failed store, Cancel checks both locations and stores, just as OK does.
  EXPECT_FALSE(dialog.HandleCloseAttempt(ModalResult::Cancel));
  EXPECT_FALSE(dialog.HandleCloseAttempt(ModalResult::Ok));
  EXPECT_EQ(message_boxes.shown,
            (std::vector{ErrorBox("Failed to set data for 'CheckRecipients'"),
                         ErrorBox("Failed to set data for 'CheckRecipients'")}));
  EXPECT_EQ(registry.writes, (std::vector<std::string>{"DomainBookLocation", "CheckRecipients",
                                                       "DomainBookLocation", "CheckRecipients"}));
  EXPECT_EQ(list_platform.downloads.size(), 4u) << "both attempts checked both locations";

  registry.writes.clear();
  list_platform.downloads.clear();
  // After a failed store, Cancel returns true at once, with no fetch, no write and no box, and
  // CheckPrivacyKeywords keeps its default.
  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Cancel));
  EXPECT_TRUE(registry.writes.empty());
  EXPECT_TRUE(list_platform.downloads.empty());
  EXPECT_EQ(message_boxes.shown.size(), 2u);
  EXPECT_EQ(Stored("CheckPrivacyKeywords"), "dword 0");
}

// Only a failed write lets the close box leave unstored: a location the user would not keep
// leaves every later close to check and store as ever.
TEST_F(ConfigurationTest, ARefusedLocationDoesNotLetTheCloseBoxSkipTheStore) {
  // No is not a failed store, so the next Cancel checks and asks again; Yes then stores
  // CheckRecipients.
  list_platform.served.erase(std::string(DefaultDomainListUrl));
  dialog.HandleShow();
  dialog.CheckBox1.Checked = true;
  message_boxes.Answer(mb::IdNo).Answer(mb::IdYes);

  EXPECT_FALSE(dialog.HandleCloseAttempt(ModalResult::Cancel));
  EXPECT_TRUE(dialog.HandleCloseAttempt(ModalResult::Cancel));
  EXPECT_EQ(message_boxes.shown, (std::vector{DomainListBox, DomainListBox}));
  EXPECT_EQ(Stored("CheckRecipients"), "dword 1");
}

}  // namespace
}  // namespace brevado::testing
