/*
 * Tests for AddInHost, which links the module to Outlook and answers Outlook's ribbon and send
 * callbacks by control id: visibility and labels, clicks, hooked commands, ItemSend, the ribbon
 * XML for each ribbon set and the invalidation of controls on loaded ribbons. Every test runs on
 * ModuleTest's fakes: a registry with user and machine hives, message boxes whose replies are
 * queued with Answer, and a scripted Outlook. A handler that throws has its message shown once in
 * an error box, and the callback then answers with the value as the handler left it.
 * LoadedRibbonsTest loads three ribbon sets with recorders so a test can read which ids each
 * ribbon was asked to invalidate.
 */
#include "addin/addin_host.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "addin/item_properties.h"
#include "core/constants.h"
#include "tests/addin/module_fixture.h"

namespace brevado::testing {
namespace {

// The box a failing handler must produce: the message wrapped by AddInErrorText, caption "Error",
// one OK button and the error icon.
ShownBox ErrorBox(std::string_view message) {
  return {AddInErrorText(message), "Error", mb::Ok | mb::IconError};
}

// Controls are reached by position: the tab's first control is the group, its first child the
// split button, whose first child is the menu, whose second entry is the configuration button.
RibbonControl& Group(RibbonTab& tab) { return tab.controls.at(0); }
RibbonControl& SplitButton(RibbonTab& tab) { return Group(tab).controls.at(0); }
RibbonControl& ConfigurationEntry(RibbonTab& tab) {
  return SplitButton(tab).controls.at(0).controls.at(1);
}

class AddInHostTest : public ModuleTest {
 protected:
  // Built on the fixture's module and message boxes, so every box the host shows lands in
  // message_boxes.shown.
  AddInHost host{module, message_boxes};
};

// The digits before the first dot, or the whole string when there is no dot; 0 when the string is
// empty, starts with a non-digit, has a letter before the dot or overflows the field.
TEST(MajorVersionTest, ReadsTheNumberBeforeTheFirstDot) {
  EXPECT_EQ(MajorVersion("16.0.0.17928"), 16);
  EXPECT_EQ(MajorVersion("14.0.7268.5000"), 14);
  EXPECT_EQ(MajorVersion("15"), 15);
  EXPECT_EQ(MajorVersion(""), 0);
  EXPECT_EQ(MajorVersion("Outlook 16.0"), 0);
  EXPECT_EQ(MajorVersion("16a.0"), 0);
  EXPECT_EQ(MajorVersion("99999999999.0"), 0) << "too large for the field";
}

TEST_F(AddInHostTest, ConnectsOutlookThenRaisesTheStartUpHandler) {
  const auto application = outlook.ShowingItem(nullptr);
  host.ConnectOutlook(application, "14.0.7268.5000");
  EXPECT_EQ(module.OutlookApp, application);
  EXPECT_EQ(module.HostMajorVersion, 14);

  // A DWORD 1 under CheckRecipients in the user hive turns domain checking on once start-up has
  // loaded the settings.
  FakeRegistry::PutDword(registry.user, SettingCheckRecipients, 1);
  host.AddInInitialize();
  EXPECT_TRUE(access.CheckDomainOnSend());
  EXPECT_TRUE(message_boxes.shown.empty());
}

TEST_F(AddInHostTest, ShowsAnExceptionOfTheStartUpHandlerInTheErrorBox) {
  // A string where a DWORD is expected makes the settings load throw; rfind with position 0
  // returning 0 checks that the box text begins with the error header.
  FakeRegistry::PutString(registry.user, SettingCheckRecipients, "1");
  access.SetSecureHeaderMeeting() = true;
  message_boxes.Answer(mb::IdOk);
  host.AddInInitialize();
  ASSERT_EQ(message_boxes.shown.size(), 1u);
  EXPECT_EQ(message_boxes.shown[0].caption, "Error");
  EXPECT_EQ(message_boxes.shown[0].flags, mb::Ok | mb::IconError);
  EXPECT_EQ(message_boxes.shown[0].text.rfind("MorvaneBrevado error: the add-in has fired an "
                                              "exception.\r\n",
                                              0),
            0u);
  // The flag set before start-up survives, so the handler stopped at the failing load, before the
  // step that clears it.
  EXPECT_TRUE(access.SetSecureHeaderMeeting()) << "the rest of the handler did not run";
}

TEST_F(AddInHostTest, AnswersVisibilityWithTheStoredValueOrWhatTheHandlerLeaves) {
  RibbonControl& group = Group(module.adxRibbonTab1);  // a group without a handler
  ASSERT_FALSE(group.on_property_changing);
  // With no handler, the control's stored visible field is the answer, and it starts out true.
  EXPECT_TRUE(host.GetVisible(group.id));
  group.visible = false;
  EXPECT_FALSE(host.GetVisible(group.id));

  std::vector<RibbonPropertyType> asked;
  // The handler sees the stored value first, false for Visible after the field was cleared and
  // "Brevado" for Caption, and changes only the Visible answer.
  group.on_property_changing = [&](RibbonPropertyType type, RibbonPropertyValue& value) {
    asked.push_back(type);
    EXPECT_EQ(value, type == RibbonPropertyType::Visible ? RibbonPropertyValue(false)
                                                         : RibbonPropertyValue("Brevado"));
    if (type == RibbonPropertyType::Visible) value = true;
  };
  EXPECT_TRUE(host.GetVisible(group.id));
  EXPECT_EQ(host.GetLabel(group.id), "Brevado") << "left untouched by the handler";
  // Each Get call asks the handler once, with its own property type, in call order.
  EXPECT_EQ(asked, (std::vector{RibbonPropertyType::Visible, RibbonPropertyType::Caption}));

  // An unknown id throws nothing: it answers visible and an empty label.
  EXPECT_TRUE(host.GetVisible("NotOurs"));
  EXPECT_EQ(host.GetLabel("NotOurs"), "");
}

TEST_F(AddInHostTest, AnswersWithTheValueAsItStandsWhenTheHandlerFails) {
  RibbonControl& group = Group(module.adxRibbonTab2);
  // The value is set to false before the throw, and that false is what GetVisible returns beside
  // the error box.
  group.on_property_changing = [](RibbonPropertyType, RibbonPropertyValue& value) {
    value = false;
    throw outlook::OutlookError("MeetingStatus failed");
  };
  message_boxes.Answer(mb::IdOk);
  EXPECT_FALSE(host.GetVisible(group.id));
  EXPECT_EQ(message_boxes.shown, std::vector{ErrorBox("MeetingStatus failed")});
}

TEST_F(AddInHostTest, RaisesTheClickOfTheControlOrOfTheSplitButtonsOwnButton) {
  RibbonControl& split = SplitButton(module.adxRibbonTab1);
  int clicks = 0;
  split.on_click = [&] { ++clicks; };
  // The split button's own button has the split id with "Button" appended; both ids raise
  // on_click, and an unknown id raises nothing.
  host.Click(split.id + "Button");
  host.Click(split.id);
  host.Click("NotOurs");
  EXPECT_EQ(clicks, 2);
}

TEST_F(AddInHostTest, StartsNoClickWhileAClickHandlerRuns) {
  RibbonControl& split = SplitButton(module.adxRibbonTab1);
  RibbonControl& other = SplitButton(module.adxRibbonTab2);
  int clicks = 0;
  other.on_click = [&] { ++clicks; };
  // Clicks started while a handler runs are dropped, even for another control; once the handler
  // throws, the guard is released, so the click at the end counts.
  split.on_click = [&] {
    ++clicks;
    host.Click(split.id);
    host.Click(other.id);
    throw std::runtime_error("Save failed");
  };
  message_boxes.Answer(mb::IdOk);
  host.Click(split.id);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(message_boxes.shown, std::vector{ErrorBox("Save failed")});

  host.Click(other.id);
  EXPECT_EQ(clicks, 2) << "a failed handler has ended";
}

TEST_F(AddInHostTest, AnswersACommandWithTheCancelItsHandlerLeaves) {
  std::vector<bool> pressed_seen;
  // The handler gets the pressed state and a cancel that starts false; CommandAction returns
  // cancel as the handler leaves it.
  module.adxRibbonCommand1.on_action = [&](bool pressed, bool& cancel) {
    pressed_seen.push_back(pressed);
    EXPECT_FALSE(cancel);
  };
  module.adxRibbonCommand2.on_action = [](bool, bool& cancel) {
    cancel = true;
    throw std::runtime_error("Invalidate failed");
  };
  EXPECT_FALSE(host.CommandAction("InviteAttendees", true));
  EXPECT_FALSE(host.CommandAction("InviteAttendees", false));
  EXPECT_EQ(pressed_seen, (std::vector{true, false}));

  message_boxes.Answer(mb::IdOk);
  // The handler set cancel before throwing, so true comes back together with the error box.
  EXPECT_TRUE(host.CommandAction("CancelInvitation", false)) << "cancel as it stood";
  EXPECT_EQ(message_boxes.shown, std::vector{ErrorBox("Invalidate failed")});
  // An idMso with no hooked command answers false.
  EXPECT_FALSE(host.CommandAction("Bold", false));
}

TEST_F(AddInHostTest, ItemSendKeepsCancelAsItWasWhenTheHandlerFails) {
  access.CheckPrivacyKeywords() = true;
  access.PrivacyKeyWords() = "geheim";
  const auto mail = outlook.Mail();
  // Reading Mail.Body is scripted to fail, so the keyword check throws inside ItemSend.
  outlook.script->Fail("Mail.Body");
  const auto item = std::make_shared<FakeItem>();
  item->mail = mail;

  // Both starting values of cancel come back unchanged, and each failed send shows its own box.
  for (const bool cancel_before : {false, true}) {
    message_boxes.Answer(mb::IdOk);
    bool cancel = cancel_before;
    host.ItemSend(item, cancel);
    EXPECT_EQ(cancel, cancel_before);
  }
  EXPECT_EQ(message_boxes.shown.size(), 2u);
  EXPECT_EQ(message_boxes.shown[0].flags, mb::Ok | mb::IconError);
}

TEST_F(AddInHostTest, ItemSendShowsASearchTheEngineCannotFinishAsAnError) {
  // In the first case the nested repetition after the word before "dossier" backtracks until the
  // match limit is hit, since that word never follows; each expected text is the engine's message
  // after a fixed prefix, the send still goes ahead and no bypass header is written.
  const struct {
    std::string keywords, body, error;
  } cases[] = {
      {"patient(\\s*\\w+)*\\s*dossier|geheim",
       "De patient heeft vandaag zijn verwijzing ontvangen, maar dit blijft geheim.",
       "Error matching regular expression: match limit exceeded"},
      // \C ends a match inside the last letter, where no search can start.
      {"geheim|\\C", "priv\u00E9", "Error matching regular expression: bad offset into UTF string"},
  };
  access.CheckPrivacyKeywords() = true;
  for (const auto& [keywords, body, error] : cases) {
    access.PrivacyKeyWords() = keywords;
    const auto mail = outlook.Mail();
    mail->body = body;
    const auto item = std::make_shared<FakeItem>();
    item->mail = mail;

    // Cleared every round so each case compares only its own box.
    message_boxes.shown.clear();
    message_boxes.Answer(mb::IdOk);
    bool cancel = false;
    host.ItemSend(item, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(message_boxes.shown, std::vector{ErrorBox(error)});
    EXPECT_EQ(GetMailSecBypass(mail.get()), "") << "no header from this send";
  }
}

TEST_F(AddInHostTest, GivesTheModulesRibbonForEachOfOutlooksRibbons) {
  // The mail compose XML puts the group on the new-mail tab before GroupClipboard and holds no
  // commands section; the MMS compose ribbon gets the same tab, and the explorer ribbon gets an
  // empty string.
  const std::string mail = host.CustomUi("Microsoft.Outlook.Mail.Compose");
  EXPECT_NE(mail.find(R"(<tab idMso="TabNewMailMessage">)"), std::string::npos);
  EXPECT_NE(mail.find(R"(insertBeforeMso="GroupClipboard")"), std::string::npos);
  EXPECT_EQ(mail.find("<commands>"), std::string::npos);
  EXPECT_NE(host.CustomUi("Microsoft.OMS.MMS.Compose").find("TabNewMailMessage"),
            std::string::npos);

  const std::string appointment = host.CustomUi("Microsoft.Outlook.Appointment");
  EXPECT_NE(appointment.find(R"(<tab idMso="TabAppointment">)"), std::string::npos);
  // The appointment XML routes the InviteAttendees toggle to RibbonOnToggle and the
  // CancelInvitation button to RibbonOnCommand.
  EXPECT_NE(appointment.find(R"(<command idMso="InviteAttendees" onAction="RibbonOnToggle"/>)"),
            std::string::npos);
  EXPECT_NE(appointment.find(R"(<command idMso="CancelInvitation" onAction="RibbonOnCommand"/>)"),
            std::string::npos);
  EXPECT_EQ(host.CustomUi("Microsoft.Outlook.Explorer"), "");

  // Control maps an id back to the module's own control object, compared here by address.
  EXPECT_EQ(host.Control(Group(module.adxRibbonTab2).id), &Group(module.adxRibbonTab2));
}

// Office's three ribbons, loaded; each records what it is asked.
class LoadedRibbonsTest : public AddInHostTest {
 protected:
  // One RecordingRibbonUi is loaded for each of the three ribbon sets.
  LoadedRibbonsTest() {
    for (const RibbonSet ribbon : {RibbonSet::OutlookMailCompose, RibbonSet::OutlookAppointment,
                                   RibbonSet::OutlookMMSCompose2010}) {
      Load(ribbon);
    }
  }

  // The raw pointer is taken before ownership moves into the host, so the test can still read what
  // the host invalidates; loading a set again overwrites its map entry.
  RecordingRibbonUi& Load(RibbonSet ribbon) {
    auto ribbon_ui = std::make_unique<RecordingRibbonUi>();
    RecordingRibbonUi& loaded = *ribbon_ui;
    host.RibbonLoaded(ribbon, std::move(ribbon_ui));
    ribbons[ribbon] = &loaded;
    return loaded;
  }

  std::vector<std::string> Invalidated(RibbonSet ribbon) const {
    return ribbons.at(ribbon)->invalidated;
  }

  std::map<RibbonSet, RecordingRibbonUi*> ribbons;  // the host owns them
};

TEST_F(LoadedRibbonsTest, InvalidatesAControlOnlyOnTheRibbonsWhoseXmlHoldsIt) {
  const std::string mail_entry = ConfigurationEntry(module.adxRibbonTab1).id;
  const std::string appointment_entry = ConfigurationEntry(module.adxRibbonTab2).id;
  // A machine EnableConfiguration of 0 hides the configuration entries at start-up, and each entry
  // is invalidated only on the ribbons whose XML holds it: the mail entry on the mail and MMS
  // ribbons, the appointment entry on the appointment ribbon.
  FakeRegistry::PutDword(registry.machine, "EnableConfiguration", 0);
  host.AddInInitialize();
  EXPECT_FALSE(host.CommandAction("CancelInvitation", false));

  EXPECT_EQ(Invalidated(RibbonSet::OutlookMailCompose), std::vector{mail_entry});
  EXPECT_EQ(Invalidated(RibbonSet::OutlookMMSCompose2010), std::vector{mail_entry});
  // CancelInvitation hides the group and has it asked again.
  const std::string group = Group(module.adxRibbonTab2).id;
  // The start-up entry comes first, then the two group invalidations from the command.
  EXPECT_EQ(Invalidated(RibbonSet::OutlookAppointment),
            (std::vector{appointment_entry, group, group}));
  EXPECT_TRUE(message_boxes.shown.empty());
}

class RefusingRibbonUi final : public RibbonUi {
 public:
  // Refuses every invalidation by throwing.
  void InvalidateControl(const std::string&) override { throw std::runtime_error("E_INVALIDARG"); }
};

TEST_F(LoadedRibbonsTest, ARefusalIsPassedOverAndTheOtherRibbonsAreStillAsked) {
  // Replaces the mail compose recorder with the refusing ribbon; its throws show no box, and the
  // MMS and appointment recorders still get their entries.
  host.RibbonLoaded(RibbonSet::OutlookMailCompose, std::make_unique<RefusingRibbonUi>());
  FakeRegistry::PutDword(registry.machine, "EnableConfiguration", 0);
  host.AddInInitialize();

  EXPECT_TRUE(message_boxes.shown.empty()) << "no error box";
  EXPECT_EQ(Invalidated(RibbonSet::OutlookMMSCompose2010),
            std::vector{ConfigurationEntry(module.adxRibbonTab1).id});
  EXPECT_EQ(Invalidated(RibbonSet::OutlookAppointment),
            std::vector{ConfigurationEntry(module.adxRibbonTab2).id});
}

// Office loads a ribbon anew: its new IRibbonUI is asked, the old one no more.
TEST_F(LoadedRibbonsTest, ARibbonLoadedAgainIsAskedThroughItsNewRibbonUi) {
  // The new recorder starts empty, so both group entries it holds come from the command alone.
  const RecordingRibbonUi& reloaded = Load(RibbonSet::OutlookAppointment);
  EXPECT_FALSE(host.CommandAction("CancelInvitation", false));
  EXPECT_EQ(reloaded.invalidated, (std::vector<std::string>(2, Group(module.adxRibbonTab2).id)));
}

}  // namespace
}  // namespace brevado::testing
