/*
 * Tests for AddInModule: its fixed ribbon layout and hooked commands, its initial field values,
 * AddInErrorText, LoadSettings and the start-up handler. LoadSettings takes each setting from the
 * machine hive where the organisation sets it and from the user hive elsewhere, writes defaults
 * only for missing user values of unmanaged settings, and builds the keyword pattern from a
 * downloaded list that it keeps as a temp copy. It also shows or hides both configuration entries
 * and invalidates them through module.ribbon_ui. It stops at the first wrong-typed value and
 * leaves later fields as they were. Start-up loads the settings before it clears the check state,
 * so a failed load leaves that state untouched.
 */
#include "addin/addin_module.h"

#include <gtest/gtest.h>

#include <set>

#include "core/constants.h"
#include "tests/addin/module_fixture.h"

namespace brevado::testing {
namespace {

using Hive = FakeRegistry::Hive;

// The group's controls by position, as the host layer reaches them.
const RibbonControl& Group(const RibbonTab& tab) { return tab.controls.at(0); }
// Validate is the menu's first entry and Configuration its second, the order the host layer relies
// on.
const RibbonControl& SplitButton(const RibbonTab& tab) { return Group(tab).controls.at(0); }
const RibbonControl& Menu(const RibbonTab& tab) { return SplitButton(tab).controls.at(0); }
const RibbonControl& Validate(const RibbonTab& tab) { return Menu(tab).controls.at(0); }
const RibbonControl& Configuration(const RibbonTab& tab) { return Menu(tab).controls.at(1); }

// A multiset keeps duplicates, and the recursion visits the whole subtree, the starting control
// included.
void CollectIds(const RibbonControl& control, std::multiset<std::string>& ids) {
  ids.insert(control.id);
  for (const RibbonControl& child : control.controls) CollectIds(child, ids);
}

TEST_F(ModuleTest, BuildsTheSameGroupOnTheMailAndAppointmentTabs) {
  // Tab 1 is placed on the mail compose ribbon and, through ribbons_2010, on the MMS compose
  // ribbon; tab 2 only on the appointment ribbon.
  EXPECT_EQ(module.adxRibbonTab1.id_mso, "TabNewMailMessage");
  EXPECT_EQ(module.adxRibbonTab1.ribbons, std::vector{RibbonSet::OutlookMailCompose});
  EXPECT_EQ(module.adxRibbonTab1.ribbons_2010, std::vector{RibbonSet::OutlookMMSCompose2010});
  EXPECT_EQ(Group(module.adxRibbonTab1).insert_before_id_mso, "GroupClipboard");

  EXPECT_EQ(module.adxRibbonTab2.id_mso, "TabAppointment");
  EXPECT_EQ(module.adxRibbonTab2.ribbons, std::vector{RibbonSet::OutlookAppointment});
  EXPECT_TRUE(module.adxRibbonTab2.ribbons_2010.empty());
  EXPECT_EQ(Group(module.adxRibbonTab2).insert_before_id_mso, "GroupActions");

  for (const RibbonTab* tab : {&module.adxRibbonTab1, &module.adxRibbonTab2}) {
    SCOPED_TRACE(tab->id_mso);
    ASSERT_EQ(tab->controls.size(), 1u);
    EXPECT_EQ(Group(*tab).kind, RibbonControlKind::Group);
    EXPECT_EQ(Group(*tab).caption, "Brevado");

    const RibbonControl& split_button = SplitButton(*tab);
    EXPECT_EQ(split_button.kind, RibbonControlKind::SplitButton);
    EXPECT_EQ(split_button.caption, "Veilig Verzenden");
    EXPECT_EQ(split_button.size, RibbonControlSize::Large);
    // The split button's glyph is 105 by 122 without magenta transparency, unlike the 16 by 16
    // magenta-keyed glyphs of the menu entries.
    EXPECT_EQ(split_button.glyph.width, 105);
    EXPECT_EQ(split_button.glyph.height, 122);
    EXPECT_FALSE(split_button.glyph.magenta_transparent);

    EXPECT_EQ(Menu(*tab).kind, RibbonControlKind::Menu);
    EXPECT_EQ(Menu(*tab).caption, "adxRibbonMenu2");
    ASSERT_EQ(Menu(*tab).controls.size(), 2u);
    for (const RibbonControl* entry : {&Validate(*tab), &Configuration(*tab)}) {
      EXPECT_EQ(entry->kind, RibbonControlKind::Button);
      EXPECT_EQ(entry->glyph.width, 16);
      EXPECT_EQ(entry->glyph.height, 16);
      EXPECT_TRUE(entry->glyph.magenta_transparent);
      EXPECT_TRUE(entry->visible);
    }
    EXPECT_EQ(Validate(*tab).caption, "Valideer");
    EXPECT_EQ(Configuration(*tab).caption, "Configuratie");
  }

  std::multiset<std::string> ids;
  CollectIds(Group(module.adxRibbonTab1), ids);
  CollectIds(Group(module.adxRibbonTab2), ids);
  // Each group holds five controls, the group, split button, menu and two buttons, so ten distinct
  // ids mean no id repeats across the two tabs; none may be empty.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 10u) << "ids must be unique";
  EXPECT_EQ(ids.count(""), 0u);
}

TEST_F(ModuleTest, HooksTheTwoInvitationCommandsOfTheAppointmentWindow) {
  EXPECT_EQ(module.adxRibbonCommand1.id_mso, "InviteAttendees");
  EXPECT_EQ(module.adxRibbonCommand1.control_type, RibbonCommandType::ToggleButton);
  EXPECT_EQ(module.adxRibbonCommand1.ribbons, std::vector{RibbonSet::OutlookAppointment});
  EXPECT_EQ(module.adxRibbonCommand2.id_mso, "CancelInvitation");
  EXPECT_EQ(module.adxRibbonCommand2.control_type, RibbonCommandType::Button);
  EXPECT_EQ(module.adxRibbonCommand2.ribbons, std::vector{RibbonSet::OutlookAppointment});
}

// The fixture's fresh module, before any settings load.
TEST_F(ModuleTest, StartsWithEveryFieldFalseZeroOrEmpty) {
  EXPECT_FALSE(access.SetSecureHeaderMeeting());
  EXPECT_FALSE(access.CheckDomainOnSend());
  EXPECT_FALSE(access.CheckPrivacyKeywords());
  EXPECT_EQ(access.PrivacyKeyWords(), "");
  EXPECT_FALSE(access.SendSecure());
  EXPECT_EQ(access.CheckAttachments(), 0);
  EXPECT_FALSE(access.MarkSecuredSendEmails());
  EXPECT_TRUE(access.AllRecipients().empty());
  EXPECT_TRUE(access.UnsafeRecipients().empty());
  EXPECT_EQ(access.UnresolvedRecipients(), "");
}

TEST(AddInErrorText, NamesTheAddInAndPutsTheMessageOnTheNextLine) {
  EXPECT_EQ(AddInErrorText("Invalid data type for 'CheckRecipients'"),
            "MorvaneBrevado error: the add-in has fired an exception.\r\n"
            "Invalid data type for 'CheckRecipients'");
  // "%s" comes through literally, so the message is never used as a format string.
  EXPECT_EQ(AddInErrorText("100% %s"),
            "MorvaneBrevado error: the add-in has fired an exception.\r\n100% %s");
}

// --- LoadSettings ---------------------------------------------------------------------------

class LoadSettingsTest : public ModuleTest {
 protected:
  // Serves the list text at the default URL through the fake platform; later loads download it
  // from there.
  void ServeKeywords(std::string text) {
    list_platform.served[std::string(DefaultPrivacyListUrl)] = std::move(text);
  }
};

TEST_F(LoadSettingsTest, TakesTheOrganisationsValueWhereItSetsOneAndTheUsersElsewhere) {
  // Machine 1 over user 0 gives true, and machine 0 over user 1 gives false, since a managed zero
  // still wins; CheckAttachments comes from the user hive as 2.
  FakeRegistry::PutDword(registry.machine, "CheckRecipients", 1);
  FakeRegistry::PutDword(registry.user, "CheckRecipients", 0);
  FakeRegistry::PutDword(registry.machine, "CheckPrivacyKeywords", 0);
  FakeRegistry::PutDword(registry.user, "CheckPrivacyKeywords", 1);
  FakeRegistry::PutDword(registry.user, "CheckAttachments", 2);
  FakeRegistry::PutDword(registry.user, "MarkSecuredEmailSend", 5);  // any non-zero is true

  access.LoadSettings();

  EXPECT_TRUE(access.CheckDomainOnSend());
  EXPECT_FALSE(access.CheckPrivacyKeywords());
  EXPECT_EQ(access.CheckAttachments(), 2);
  EXPECT_TRUE(access.MarkSecuredSendEmails());
}

TEST_F(LoadSettingsTest, WritesTheDefaultsOfMissingUserValuesButNotOfManagedOnes) {
  // The machine sets CheckAttachments, so no user default is written for it; recipients, keywords
  // and marking get a user default of 0.
  FakeRegistry::PutDword(registry.machine, "CheckAttachments", 1);

  access.LoadSettings();

  EXPECT_EQ(access.CheckAttachments(), 1);
  // The fake keeps names lower-cased, as the registry compares them.
  for (const std::string name :
       {"checkrecipients", "checkprivacykeywords", "marksecuredemailsend"}) {
    ASSERT_TRUE(registry.user.values.count(name)) << name;
    EXPECT_EQ(registry.user.values.at(name).number, 0) << name;
  }
  EXPECT_FALSE(registry.user.values.count("checkattachments"));
  // SendSecure and EnableConfiguration are never written to the user hive.
  EXPECT_FALSE(registry.user.values.count("sendsecure"));
  EXPECT_FALSE(registry.user.values.count("enableconfiguration"));
}

// 3 and -1 both read as 0 from either hive, replacing the 1 set before each load.
TEST_F(LoadSettingsTest, ReadsAnAttachmentModeOutsideZeroToTwoAsZero) {
  for (const bool managed : {false, true}) {
    for (const std::int32_t stored : {3, -1}) {
      SCOPED_TRACE(::testing::Message() << (managed ? "managed " : "user ") << stored);
      FakeRegistry::PutDword(managed ? registry.machine : registry.user, "CheckAttachments",
                             stored);
      access.CheckAttachments() = 1;
      access.LoadSettings();
      EXPECT_EQ(access.CheckAttachments(), 0);
    }
  }
}

// The user's 1 is ignored; the machine's 1 turns it on and its 0 off, and with no machine value it
// is false even if the field was true.
TEST_F(LoadSettingsTest, SendSecureComesFromTheOrganisationAlone) {
  FakeRegistry::PutDword(registry.user, "SendSecure", 1);
  access.SendSecure() = true;
  access.LoadSettings();
  EXPECT_FALSE(access.SendSecure());

  FakeRegistry::PutDword(registry.machine, "SendSecure", 1);
  access.LoadSettings();
  EXPECT_TRUE(access.SendSecure());

  FakeRegistry::PutDword(registry.machine, "SendSecure", 0);
  access.LoadSettings();
  EXPECT_FALSE(access.SendSecure());
}

TEST_F(LoadSettingsTest, EnableConfigurationShowsOrHidesBothConfigurationEntries) {
  RecordingRibbonUi ribbon_ui;
  // The recorder receives the invalidations of the configuration entries.
  module.ribbon_ui = &ribbon_ui;
  const auto visible = [&] {
    return std::pair{Configuration(module.adxRibbonTab1).visible,
                     Configuration(module.adxRibbonTab2).visible};
  };

  // The first load leaves the entries visible and, changing nothing, invalidates nothing.
  FakeRegistry::PutDword(registry.user, "EnableConfiguration", 0);  // not the user's to decide
  access.LoadSettings();
  EXPECT_EQ(visible(), std::pair(true, true));
  EXPECT_TRUE(ribbon_ui.invalidated.empty());

  // As after the configuration dialog has closed with the organisation's value now 0.
  FakeRegistry::PutDword(registry.machine, "EnableConfiguration", 0);
  access.LoadSettings();
  EXPECT_EQ(visible(), std::pair(false, false));
  // Both ids are invalidated, tab 1's first; the validate entry stays visible.
  EXPECT_EQ(ribbon_ui.invalidated,
            (std::vector<std::string>{Configuration(module.adxRibbonTab1).id,
                                      Configuration(module.adxRibbonTab2).id}));
  EXPECT_TRUE(Validate(module.adxRibbonTab1).visible);

  registry.machine.values.clear();
  access.LoadSettings();
  EXPECT_EQ(visible(), std::pair(true, true));
  // Clearing the machine hive shows both entries again, with two more invalidations, four in all.
  EXPECT_EQ(ribbon_ui.invalidated.size(), 4u);
}

TEST_F(LoadSettingsTest, BuildsTheKeywordPatternFromTheListLines) {
  // Lines are joined with '|', with spaces, tabs and carriage returns trimmed; where empty lines
  // keep an empty alternative is exactly as each case lists.
  const std::pair<std::string, std::string> cases[] = {
      {"alpha\nbeta", "alpha|beta"},
      {"alpha\r\nbeta\r\n", "alpha|beta"},
      {"alpha\n\nbeta", "alpha|beta"},
      {"  alpha \t\n beta  ", "alpha|beta"},
      {"alpha\n", "alpha|"},
      {"\nalpha\nbeta", "|alpha|beta"},
      {"a.b(c)?\n\\d+", "a.b(c)?|\\d+"},  // each line is a pattern: nothing is escaped
      {"", ""},
  };
  for (const auto& [list, pattern] : cases) {
    SCOPED_TRACE(::testing::PrintToString(list));
    ServeKeywords(list);
    // Clearing the temp copy forces a fresh download for each case.
    list_platform.temp_files.clear();  // no list copy: download afresh
    access.LoadSettings();
    EXPECT_EQ(access.PrivacyKeyWords(), pattern);
  }
}

TEST_F(LoadSettingsTest, FetchesTheKeywordListWithThePrivacyCheckOffAndReusesTheYoungCopy) {
  // The list is fetched even with the privacy check off.
  FakeRegistry::PutDword(registry.user, "CheckPrivacyKeywords", 0);
  ServeKeywords("bsn\ndiagnose\n");

  access.LoadSettings();
  EXPECT_EQ(access.PrivacyKeyWords(), "bsn|diagnose");

  ServeKeywords("changed");
  // 359 minutes later the copy is still young: the changed text is not fetched, and only one
  // download is recorded.
  list_platform.now += 359 * 60'000;
  access.LoadSettings();
  EXPECT_EQ(access.PrivacyKeyWords(), "bsn|diagnose");
  EXPECT_EQ(list_platform.downloads, std::vector<std::string>{std::string(DefaultPrivacyListUrl)});
}

TEST_F(LoadSettingsTest, AMissingKeywordListEmptiesThePattern) {
  // Once the list is no longer served and no copy is left, the pattern becomes empty instead of
  // keeping "alpha".
  ServeKeywords("alpha");
  access.LoadSettings();
  list_platform.served.clear();
  list_platform.temp_files.clear();
  access.LoadSettings();
  EXPECT_EQ(access.PrivacyKeyWords(), "");
}

TEST_F(LoadSettingsTest, AWrongTypedValueEndsTheLoadAtItsStep) {
  // A first load gives every field a value that the second load would change.
  FakeRegistry::PutDword(registry.user, "CheckAttachments", 2);
  FakeRegistry::PutDword(registry.user, "MarkSecuredEmailSend", 1);
  FakeRegistry::PutDword(registry.machine, "SendSecure", 1);
  FakeRegistry::PutDword(registry.machine, "EnableConfiguration", 0);
  ServeKeywords("alpha");
  access.LoadSettings();

  // Every value here differs from the first load; with the machine SendSecure and
  // EnableConfiguration erased, a full load would turn SendSecure off and show the entries.
  FakeRegistry::PutDword(registry.user, "CheckRecipients", 1);
  FakeRegistry::PutDword(registry.machine, "CheckPrivacyKeywords", 1);
  // A string under the managed CheckAttachments makes the load throw a RegistryError naming the
  // value.
  FakeRegistry::PutString(registry.machine, "CheckAttachments", "1");  // managed, wrong type
  FakeRegistry::PutDword(registry.user, "MarkSecuredEmailSend", 0);
  registry.machine.values.erase("sendsecure");
  registry.machine.values.erase("enableconfiguration");
  list_platform.temp_files.clear();
  ServeKeywords("beta");

  try {
    access.LoadSettings();
    FAIL() << "no error";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Invalid data type for 'CheckAttachments'");
  }
  EXPECT_TRUE(access.CheckDomainOnSend());     // step 1: new
  EXPECT_TRUE(access.CheckPrivacyKeywords());  // step 2: new
  EXPECT_EQ(access.CheckAttachments(), 2);     // step 3 failed: as it was
  // Every step after the failing one keeps the first load's result: marking on, pattern "alpha",
  // both entries hidden, SendSecure on.
  EXPECT_TRUE(access.MarkSecuredSendEmails());
  EXPECT_EQ(access.PrivacyKeyWords(), "alpha");
  EXPECT_FALSE(Configuration(module.adxRibbonTab1).visible);
  EXPECT_FALSE(Configuration(module.adxRibbonTab2).visible);
  EXPECT_TRUE(access.SendSecure());
}

// --- start-up -------------------------------------------------------------------------------

TEST_F(ModuleTest, StartUpLoadsTheSettingsAndClearsTheCheckState) {
  // Start-up must load the settings and then clear the recipient list and the meeting header flag.
  FakeRegistry::PutDword(registry.machine, "SendSecure", 1);
  access.AllRecipients() = {"a@zorg.example"};
  access.SetSecureHeaderMeeting() = true;

  module.adxCOMAddInModuleAddInInitialize();

  EXPECT_TRUE(access.SendSecure());
  EXPECT_TRUE(access.AllRecipients().empty());
  EXPECT_FALSE(access.SetSecureHeaderMeeting());
}

TEST_F(ModuleTest, StartUpThatFailsToLoadTheSettingsStopsThere) {
  // The string "true" where a DWORD is expected makes the load throw before the state is cleared,
  // so the recipients and flag remain and both entries stay visible.
  FakeRegistry::PutString(registry.machine, "EnableConfiguration", "true");
  access.AllRecipients() = {"a@zorg.example"};
  access.SetSecureHeaderMeeting() = true;

  EXPECT_THROW(module.adxCOMAddInModuleAddInInitialize(), RegistryError);

  EXPECT_EQ(access.AllRecipients(), TExplodeArray{"a@zorg.example"});
  EXPECT_TRUE(access.SetSecureHeaderMeeting());
  EXPECT_TRUE(Configuration(module.adxRibbonTab1).visible);
  EXPECT_TRUE(Configuration(module.adxRibbonTab2).visible);
}

}  // namespace
}  // namespace brevado::testing
