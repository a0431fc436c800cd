#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "addin/addin_module.h"
#include "core/constants.h"
#include "tests/addin/module_fixture.h"

namespace brevado::testing {
namespace {

RibbonControl& ConfigurationEntry(RibbonTab& tab) {
  return tab.controls.at(0).controls.at(0).controls.at(0).controls.at(1);
}

class ConfigurationCommandTest : public ModuleTest {
 protected:
  ConfigurationCommandTest() {
    list_platform.served[std::string(DefaultDomainListUrl)] = "\nzorg.example\n";
    list_platform.served[std::string(DefaultPrivacyListUrl)] = "bsn\npatiënt\n";
    module.ribbon_ui = &ribbon_ui;
  }

  RecordingRibbonUi ribbon_ui;
};

TEST_F(ConfigurationCommandTest, EitherEntryShowsTheDialogThenReloadsTheStoredSettings) {
  module.adxCOMAddInModuleAddInInitialize();
  list_platform.downloads.clear();
  // Read only at the reload that follows the dialog.
  FakeRegistry::PutDword(registry.machine, "EnableConfiguration", 0);

  bool tick = true;
  for (RibbonTab* tab : {&module.adxRibbonTab1, &module.adxRibbonTab2}) {
    SCOPED_TRACE(tab->id_mso);
    configuration_view.Attempt([tick](TConfiguration& dialog) { dialog.CheckBox1.Checked = tick; });

    ConfigurationEntry(*tab).on_click();

    EXPECT_EQ(access.CheckDomainOnSend(), tick);
    tick = !tick;
  }

  EXPECT_EQ(configuration_view.shows, 2);
  EXPECT_EQ(configuration_view.close_attempts, 2);
  EXPECT_FALSE(ConfigurationEntry(module.adxRibbonTab1).visible);
  EXPECT_FALSE(ConfigurationEntry(module.adxRibbonTab2).visible);
  EXPECT_EQ(ribbon_ui.invalidated, (std::vector{ConfigurationEntry(module.adxRibbonTab1).id,
                                                ConfigurationEntry(module.adxRibbonTab2).id}));
  // The reload takes the keyword list from the copy the dialog's check has just written.
  EXPECT_EQ(list_platform.downloads,
            (std::vector<std::string>{
                std::string(DefaultDomainListUrl), std::string(DefaultPrivacyListUrl),
                std::string(DefaultDomainListUrl), std::string(DefaultPrivacyListUrl)}));
  EXPECT_EQ(access.PrivacyKeyWords(), "bsn|patiënt");
}

TEST_F(ConfigurationCommandTest, ADialogThatCannotBeShownLeavesTheSnapshotAsItWas) {
  module.adxCOMAddInModuleAddInInitialize();
  FakeRegistry::PutDword(registry.machine, "EnableConfiguration", 0);
  FakeRegistry::PutDword(registry.user, "CheckRecipients", 1);
  configuration_view.show_failure = "no window";

  EXPECT_THROW(ConfigurationEntry(module.adxRibbonTab1).on_click(), std::runtime_error);

  EXPECT_TRUE(ConfigurationEntry(module.adxRibbonTab1).visible);
  EXPECT_TRUE(ConfigurationEntry(module.adxRibbonTab2).visible);
  EXPECT_FALSE(access.CheckDomainOnSend());
}

// A user's attachment mode stored as text stops every start of the add-in. The dialog
// reports it, leaves the mode open to the user and stores it with the right type, after
// which the snapshot loads whole.
TEST_F(ConfigurationCommandTest, TheDialogMendsAUserSettingOfTheWrongType) {
  FakeRegistry::PutString(registry.user, "CheckAttachments", "2");
  FakeRegistry::PutDword(registry.user, "MarkSecuredEmailSend", 1);
  EXPECT_THROW(module.adxCOMAddInModuleAddInInitialize(), RegistryError);
  EXPECT_FALSE(access.MarkSecuredSendEmails()) << "the start stopped at the mode";

  message_boxes.Answer(mb::IdOk);
  bool mode_open = false;
  configuration_view.Attempt([&](TConfiguration& dialog) {
    mode_open = dialog.ComboBox1.Enabled;
    dialog.ComboBox1.ItemIndex = 1;
  });
  ConfigurationEntry(module.adxRibbonTab1).on_click();

  EXPECT_TRUE(mode_open);
  EXPECT_EQ(message_boxes.shown, (std::vector{ShownBox{"Invalid data type for 'CheckAttachments'",
                                                       "Configuratie", mb::Ok | mb::IconError}}));
  const RegistryValue& stored = registry.user.values.at("checkattachments");
  EXPECT_EQ(stored.type, RegistryValueType::Dword);
  EXPECT_EQ(stored.number, 1);
  EXPECT_EQ(access.CheckAttachments(), 1);
  EXPECT_TRUE(access.MarkSecuredSendEmails()) << "the reload ran through";
}

// A user key that refuses every write: the dialog's first close reports it and stays open,
// its close box then ends it unstored, and the settings are reloaded as after any close (which
// fails here as the dialog's reads did, in the add-in's error box).
TEST_F(ConfigurationCommandTest, ADialogThatCannotStoreEndsByItsCloseBoxAndTheReloadRuns) {
  module.adxCOMAddInModuleAddInInitialize();
  registry.user.refuses_access = true;
  message_boxes.Answer(mb::IdOk).Answer(mb::IdOk);
  configuration_view.Attempt().Attempt({}, ModalResult::Cancel);

  EXPECT_THROW(ConfigurationEntry(module.adxRibbonTab1).on_click(), RegistryError);

  EXPECT_EQ(configuration_view.close_attempts, 2);
  const ShownBox refused{"Failed to set data for 'CheckRecipients'", "Configuratie",
                         mb::Ok | mb::IconError};
  EXPECT_EQ(message_boxes.shown, (std::vector{refused, refused})) << "the open, then the store";
}

}  // namespace
}  // namespace brevado::testing
