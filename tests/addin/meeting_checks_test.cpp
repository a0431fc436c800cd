/*
 * Runs the table-driven send checks against a meeting window, where the flow differs from mail: no
 * Messenger notice, the list is fetched before the unresolved warning, and a missing list asks
 * without naming unresolved entries. Single tests pin that fetch-first order and, through fakes,
 * show that the meeting request raised during the appointment's Send leaves with its bypass
 * property at "false" and draws no privacy question.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/addin/check_fixture.h"

namespace brevado::testing {
namespace {

// Same title and flags as the mail message; only the text speaks of a meeting.
const ShownBox NoRecipientMessage{"De vergadering dient ten minste één ontvanger hebben.",
                                  "Geen ontvangers", 0x30};

// Unlike the mail rows, those with an unresolved warning don't set fetched to false, because the
// list is read first. Without a list both modes end at the list box: sending asks, validating
// warns. Cancelling the unresolved warning ends the click with no dialog in either mode.
const CheckCase MeetingCases[] = {
    // "Veilig Verzenden" with the recipient check on.
    {.name = "AllSafeSends",
     .recipients = {OnList1, OnList2},
     .answers = {Ok},
     .boxes = {AllSafeNotice},
     .sent = true},
    {.name = "NoRecipient", .answers = {Ok}, .boxes = {NoRecipientMessage}, .fetched = false},
    {.name = "OnlyUnreadableExchangeEntriesGetOnlyTheNoRecipientMessage",
     .unresolved = {"Jan Jansen"},
     .answers = {Ok},
     .boxes = {NoRecipientMessage},
     .fetched = false},
    {.name = "NoListAsksWithoutNamingTheUnresolved",
     .recipients = {OffList1},
     .unresolved = {"Jan Jansen"},
     .list = false,
     .answers = {Yes},
     .boxes = {MissingListQuestion},
     .sent = true},
    {.name = "NoListNoSendsNothing",
     .recipients = {OnList1},
     .list = false,
     .answers = {No},
     .boxes = {MissingListQuestion}},
    {.name = "UnresolvedCancelledShowsNoDialog",
     .recipients = {OffList1},
     .unresolved = {"Jan Jansen", "Piet Pietersen"},
     .answers = {Cancel},
     .boxes = {UnresolvedWarning("Jan Jansen, Piet Pietersen")}},
    {.name = "UnresolvedAcceptedThenDialogVerzenden",
     .recipients = {OnList1, OffList1, OffList2},
     .unresolved = {"Jan Jansen"},
     .answers = {Ok},
     .boxes = {UnresolvedWarning("Jan Jansen")},
     .dialogs = {{OffList1, OffList2}},
     .sent = true},
    {.name = "DialogAnnulerenOrCloseBoxSendsNothing",
     .recipients = {OffList1},
     .dialog_answer = ModalResult::Cancel,
     .dialogs = {{OffList1}}},
    {.name = "MessengerRecipientGetsNoNotice",
     .recipients = {Messenger},
     .answers = {Ok},
     .boxes = {AllSafeNotice},
     .sent = true},
    // "Veilig Verzenden" with the recipient check off: only the recipient count.
    {.name = "CheckOffSendsWithoutABox",
     .check_domain_on_send = false,
     .recipients = {OffList1},
     .unresolved = {"Jan Jansen"},
     .fetched = false,
     .sent = true},
    // "Valideer": the whole check whatever the setting; sets no flag and sends nothing.
    {.name = "ValidateRunsWithTheCheckOff",
     .mode = Validate,
     .check_domain_on_send = false,
     .recipients = {OnList1, OffList1},
     .dialog_answer = ModalResult::Cancel,
     .dialogs = {{OffList1}}},
    {.name = "ValidateSluiten",
     .mode = Validate,
     .recipients = {OffList2},
     .dialogs = {{OffList2}}},
    {.name = "ValidateNoListWarnsAndEnds",
     .mode = Validate,
     .recipients = {OffList1},
     .unresolved = {"Jan Jansen"},
     .list = false,
     .answers = {Ok},
     .boxes = {MissingListWarning}},
    {.name = "ValidateUnresolvedCancelledEnds",
     .mode = Validate,
     .recipients = {OffList1},
     .unresolved = {"Jan Jansen"},
     .answers = {Cancel},
     .boxes = {UnresolvedWarning("Jan Jansen")}},
    {.name = "ValidateUnresolvedAcceptedThenAllSafe",
     .mode = Validate,
     .recipients = {OnList1},
     .unresolved = {"Jan Jansen"},
     .answers = {Ok, Ok},
     .boxes = {UnresolvedWarning("Jan Jansen"), AllSafeNotice}},
    {.name = "ValidateNoRecipient",
     .mode = Validate,
     .answers = {Ok},
     .boxes = {NoRecipientMessage},
     .fetched = false},
};

class MeetingCheckTest : public CheckTest, public ::testing::WithParamInterface<CheckCase> {};

// Each row's name becomes its test's name, so names must stay unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(Clicks, MeetingCheckTest, ::testing::ValuesIn(MeetingCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(MeetingCheckTest, ShowsAndSendsWhatTheCaseSays) { Run(Window::Meeting, GetParam()); }

TEST_F(CheckTest, TheMeetingListIsFetchedBeforeTheUnresolvedWarning) {
  // A list location that cannot be read stops the click at the fetch: no box came before it.
  FakeRegistry::PutDword(registry.user, "DomainBookLocation", 1);
  Show(Window::Meeting);
  AddRecipient(OnList1);
  AddUnresolved("Jan Jansen");

  // The DWORD location makes the read throw before any box appears, so the list is fetched first.
  EXPECT_THROW(Click(Window::Meeting, Send), RegistryError);

  EXPECT_TRUE(message_boxes.shown.empty());
  EXPECT_EQ(Sends(), 0);
  // The meeting flag is not set either: the click failed before reaching it.
  EXPECT_FALSE(access.SetSecureHeaderMeeting());
}

// Outlook raises the item-send event for the meeting request inside the appointment's Send.
// These stand in for the inspector, its item and the appointment to show that.
class AppointmentRaisingItemSend final : public outlook::AppointmentItem {
 public:
  // Wraps the fake appointment and hands every call the check makes on to it; only Send adds
  // behaviour.
  AppointmentRaisingItemSend(std::shared_ptr<FakeAppointmentItem> appointment,
                             std::function<void()> item_send)
      : appointment_(std::move(appointment)), item_send_(std::move(item_send)) {}
  void Save() override { appointment_->Save(); }
  std::shared_ptr<outlook::Recipients> Recipients() override { return appointment_->Recipients(); }
  std::int32_t MeetingStatus() override { return appointment_->MeetingStatus(); }
  // The handler runs before the wrapped Send, so it sees the flag the click left, and the fake
  // counts the send afterwards.
  void Send() override {
    item_send_();
    appointment_->Send();
  }

 private:
  std::shared_ptr<FakeAppointmentItem> appointment_;
  std::function<void()> item_send_;
};

// Plays the application, its active inspector and the current item in one object, so the code
// under test reaches the wrapped appointment through the usual chain.
class AppointmentShown final : public outlook::Application,
                               public outlook::Inspector,
                               public outlook::Item,
                               public std::enable_shared_from_this<AppointmentShown> {
 public:
  explicit AppointmentShown(std::shared_ptr<outlook::AppointmentItem> appointment)
      : appointment_(std::move(appointment)) {}
  // shared_from_this needs the object to be owned by a shared_ptr, which make_shared in the test
  // provides; otherwise it throws std::bad_weak_ptr.
  std::shared_ptr<outlook::Inspector> ActiveInspector() override { return shared_from_this(); }
  std::shared_ptr<outlook::Item> CurrentItem() override { return shared_from_this(); }
  // Null for mail and meeting, so the item is seen only as an appointment.
  std::shared_ptr<outlook::MailItem> AsMailItem() override { return nullptr; }
  std::shared_ptr<outlook::AppointmentItem> AsAppointmentItem() override { return appointment_; }
  std::shared_ptr<outlook::MeetingItem> AsMeetingItem() override { return nullptr; }

 private:
  std::shared_ptr<outlook::AppointmentItem> appointment_;
};

TEST_F(CheckTest, TheMeetingRequestThatTheSendRaisesLeavesWithFalse) {
  // With the privacy check on, a request not handed over would be asked about.
  access.CheckPrivacyKeywords() = true;
  access.PrivacyKeyWords() = "diagnose";
  Show(Window::Meeting);
  AddRecipient(OnList1);
  // The request's body holds the keyword, so a privacy check run on it would show a box.
  const auto request = std::make_shared<FakeItem>();
  request->meeting = outlook.Meeting("Request");
  request->meeting->body = "De diagnose.";
  // Captured by reference; the item-send handler writes its verdict here.
  bool cancel = false;
  // Built after Show and AddRecipient, so the wrapper holds the appointment the window shows, with
  // its recipient.
  module.OutlookApp =
      std::make_shared<AppointmentShown>(std::make_shared<AppointmentRaisingItemSend>(
          ShownItem().appointment, [&] { module.adxOutlookAppEvents1ItemSend(request, cancel); }));
  message_boxes.Answer(Ok);

  Click(Window::Meeting, Send);

  // Only the recipient notice appears: the request got no privacy question.
  EXPECT_EQ(message_boxes.shown, std::vector{AllSafeNotice});
  // The request leaves marked "false" and not cancelled, and the appointment's Send ran once.
  EXPECT_EQ(GetMeetingSecBypass(request->meeting.get()), "false");
  EXPECT_FALSE(cancel);
  EXPECT_EQ(Sends(), 1);
  // Consumed by the request.
  EXPECT_FALSE(access.SetSecureHeaderMeeting());
}

}  // namespace
}  // namespace brevado::testing
