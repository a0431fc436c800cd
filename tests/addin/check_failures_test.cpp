// What the four check handlers do when there is nothing to check, and when Outlook, the
// registry or the validation dialog fails.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/addin/check_fixture.h"

namespace brevado::testing {
namespace {

// Gives the prefix that the shown item's calls carry in the call record; the fixture names a
// meeting window's item "Appointment".
std::string ItemName(Window window) { return window == Window::Mail ? "Mail" : "Appointment"; }

class CheckFailureTest : public CheckTest {
 protected:
  // Runs click once for each window and mode ("Veilig Verzenden", "Valideer"), each time on a
  // new item of that window, with a new Outlook call record and nothing shown or fetched yet.
  void ForEachClick(const std::function<void(Window, CheckDomainMode)>& click,
                    const std::vector<CheckDomainMode>& modes = {Send, Validate}) {
    for (const Window window : {Window::Mail, Window::Meeting}) {
      for (const CheckDomainMode mode : modes) {
        SCOPED_TRACE(ItemName(window) + (mode == Send ? " Veilig Verzenden" : " Valideer"));
        // A fresh script for each pass keeps failures and recorded calls from an earlier pass out
        // of the next one.
        outlook.script = std::make_shared<OutlookScript>();
        message_boxes.shown.clear();
        list_platform.downloads.clear();
        list_platform.temp_files.clear();
        // The hand-over flag is reset so that a meeting pass that set it cannot make a later pass
        // look headed for the secure route.
        access.SetSecureHeaderMeeting() = false;
        // Show also sets module.OutlookApp again, which undoes an earlier "OutlookNotConnected"
        // arrangement.
        Show(window);
        click(window, mode);
      }
    }
  }
};

// Each situation runs for all four window and mode pairs and must end the click quietly: no
// exception, no box, no download and no hand-over.
TEST_F(CheckFailureTest, NothingToCheckEndsTheClickWithoutAWord) {
  struct Situation {
    const char* name;
    std::function<void()> arrange;
  };
  const Situation situations[] = {
      {"OutlookNotConnected", [this] { module.OutlookApp = nullptr; }},
      {"NoInspector", [this] { ShownApplication().inspector = nullptr; }},
      {"NoItem", [this] { ShownApplication().inspector->item = nullptr; }},
      {"AnotherKindOfItem",
       [this] { ShownApplication().inspector->item = std::make_shared<FakeItem>(); }},
      {"ActiveInspectorFails", [this] { outlook.script->Fail("Application.ActiveInspector"); }},
      {"CurrentItemFails", [this] { outlook.script->Fail("Inspector.CurrentItem"); }},
  };
  for (const Situation& situation : situations) {
    SCOPED_TRACE(situation.name);
    ForEachClick([&](Window window, CheckDomainMode mode) {
      // An off-list recipient would bring up the dialog if the check ran, so an empty record of
      // shown items proves the click stopped early.
      AddRecipient(OffList1);
      situation.arrange();

      EXPECT_NO_THROW(Click(window, mode));

      // Only the two lookups may appear in the record, so the handler neither saved the item nor
      // read its recipients.
      for (const std::string& call : outlook.script->Calls()) {
        EXPECT_TRUE(call == "Application.ActiveInspector" || call == "Inspector.CurrentItem")
            << call;
      }
      EXPECT_TRUE(message_boxes.shown.empty());
      EXPECT_TRUE(list_platform.downloads.empty());
      // No hand-over is left behind for a meeting request that Outlook sends later.
      EXPECT_FALSE(access.SetSecureHeaderMeeting());
    });
  }
}

TEST_F(CheckFailureTest, TheItemOfTheOtherWindowIsNotChecked) {
  ForEachClick([&](Window window, CheckDomainMode mode) {
    AddRecipient(OffList1);

    // The handler for the other window looks for an item of its own kind and finds the shown one
    // unsuitable.
    Click(window == Window::Mail ? Window::Meeting : Window::Mail, mode);

    // Saves() reads the shown item, which must stay unsaved.
    EXPECT_EQ(Saves(), 0);
    EXPECT_TRUE(message_boxes.shown.empty());
  });
}

TEST_F(CheckFailureTest, SaveRecipientsAndResolveAllFailuresLeaveTheClickWithNothingSent) {
  // Each call fails in turn, with the item's prefix put in front, for example
  // "Mail.Recipients.ResolveAll".
  for (const char* call : {".Save", ".Recipients", ".Recipients.ResolveAll"}) {
    SCOPED_TRACE(call);
    ForEachClick([&](Window window, CheckDomainMode mode) {
      AddRecipient(OnList1);
      AddUnresolved("Jan Jansen");
      outlook.script->Fail(ItemName(window) + call);

      EXPECT_THROW(Click(window, mode), outlook::OutlookError);

      // The failure stops the handler before any recipient is counted or walked.
      EXPECT_FALSE(outlook.script->Called(ItemName(window) + ".Recipients.Count"));
      EXPECT_TRUE(message_boxes.shown.empty());
      EXPECT_TRUE(list_platform.downloads.empty());
      EXPECT_EQ(Sends(), 0);
      EXPECT_FALSE(HeadedForTheSecureRoute());
    });
  }
}

TEST_F(CheckFailureTest, AListLocationOfTheWrongTypeLeavesTheClickWithNothingSent) {
  // The list location is stored as a number of the wrong type, so reading it throws RegistryError;
  // a save count of 1 shows the item was saved before the location was read.
  FakeRegistry::PutDword(registry.user, "DomainBookLocation", 1);
  ForEachClick([&](Window window, CheckDomainMode mode) {
    AddRecipient(OnList1);

    EXPECT_THROW(Click(window, mode), RegistryError);

    EXPECT_TRUE(message_boxes.shown.empty());
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(Sends(), 0);
    EXPECT_FALSE(HeadedForTheSecureRoute());
  });
}

TEST_F(CheckFailureTest, AFailingSendIsIgnoredAndClearsTheMeetingsHandOver) {
  // Only Send mode runs, because Valideer never sends; the all-safe notice is answered first, then
  // the failing Send is swallowed.
  ForEachClick(
      [&](Window window, CheckDomainMode mode) {
        AddRecipient(OnList1);
        outlook.script->Fail(ItemName(window) + ".Send");
        message_boxes.Answer(Ok);

        EXPECT_NO_THROW(Click(window, mode));

        EXPECT_EQ(message_boxes.shown, std::vector{AllSafeNotice});
        EXPECT_TRUE(outlook.script->Called(ItemName(window) + ".Send"));
        // The mail keeps the header written before the send; a meeting request that Outlook
        // sends later is not to be taken for this one.
        EXPECT_EQ(HeadedForTheSecureRoute(), window == Window::Mail);
      },
      {Send});
}

// The mail's SetProperty fails, so the "false" header cannot be written and the handler throws
// before it ever calls Send.
TEST_F(CheckFailureTest, AMailWhoseFalseCannotBeWrittenIsNotSent) {
  Show(Window::Mail);
  AddRecipient(OnList1);
  outlook.script->Fail("Mail.PropertyAccessor.SetProperty");
  message_boxes.Answer(Ok);

  EXPECT_THROW(Click(Window::Mail, Send), outlook::OutlookError);

  EXPECT_EQ(message_boxes.shown, std::vector{AllSafeNotice});
  EXPECT_FALSE(outlook.script->Called("Mail.Send"));
  EXPECT_FALSE(HeadedForTheSecureRoute());
}

TEST_F(CheckFailureTest, AFailureInTheRecipientWalkKeepsWhatWasCollected) {
  ForEachClick([&](Window window, CheckDomainMode mode) {
    AddRecipient(OnList1);
    AddRecipient(OffList1);
    AddRecipient(OffList2);
    // The walk ends at R2 and keeps R1, which is on the list, so the all-safe notice appears; R3,
    // which is off the list, is never read and no dialog is shown.
    outlook.script->Fail("R2.AddressEntry");
    message_boxes.Answer(Ok);

    Click(window, mode);

    // The first recipient was collected and found safe; the third was not looked at.
    EXPECT_EQ(message_boxes.shown, std::vector{AllSafeNotice});
    EXPECT_FALSE(outlook.script->Called("R3.AddressEntry"));
    EXPECT_EQ(Sends(), mode == Send ? 1 : 0);
  });
}

TEST_F(CheckFailureTest, ADialogThatCannotBeShownIsFreedAndNothingSent) {
  // The failure is set once before the loop and holds for all four clicks.
  check_domain_view.fail_showing = true;
  ForEachClick([&](Window window, CheckDomainMode mode) {
    AddRecipient(OffList1);

    EXPECT_THROW(Click(window, mode), std::runtime_error);

    EXPECT_EQ(check_domain_view.freed, check_domain_view.created);
    EXPECT_EQ(Sends(), 0);
    EXPECT_FALSE(HeadedForTheSecureRoute());
  });
  // Four is two windows times two modes, one dialog created for each click.
  EXPECT_EQ(check_domain_view.created, 4);
}

}  // namespace
}  // namespace brevado::testing
