/*
 * Drives the module's ItemSend handler with fake mail and meeting items and checks what it leaves
 * behind: the secure-route header, the marking with 272, the cancel flag, the message boxes shown
 * and the meeting hand-over flag. Settings writes the settings snapshot, ItemOf wraps a mail or a
 * meeting in a FakeItem, and Send calls adxOutlookAppEvents1ItemSend directly. Three table-driven
 * suites cover mail outcomes, meeting outcomes and header read or write failures; each builds its
 * item from a case, queues the message-box answers in order and compares afterwards. Single tests
 * cover other kinds of item, an item that is both, and failures that escape the handler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "addin/item_properties.h"
#include "core/privacy_check.h"
#include "tests/addin/module_fixture.h"

namespace brevado::testing {
namespace {

// Boxes are compared by value, as text, caption and flags, so a change in wording or flags fails
// the case.
const ShownBox MailPrivacyQuestion{
    "Er zijn privacy gevoelige woorden gevonden in de email, wilt u deze veilig versturen?",
    "Privacy gevoelige woorden gevonden", 0x34};
const ShownBox MeetingPrivacyQuestion{
    "Er zijn privacy gevoelige woorden gevonden in de vergadering, wilt u deze veilig "
    "versturen?",
    "Privacy gevoelige woorden gevonden.", 0x34};
const ShownBox AttachmentQuestion{
    "Uw email bevat één of meerdere bijlagen, deze kunnen mogelijk gevoelige informatie "
    "bevatten. Wilt u de email alsnog versturen?",
    "Controle op bijlage(n)", 0x34};

// This is the same property name the header helpers use; the failure suite looks it up directly to
// tell a stored header from none.
constexpr std::string_view HeaderProperty =
    "http://schemas.microsoft.com/mapi/string/{00020386-0000-0000-C000-000000000046}/"
    "x-morvane-secbypass";

constexpr int Yes = mb::IdYes;
constexpr int No = mb::IdNo;

// Keywords are a pattern of alternatives; BodyWithHits contains "diagnose" and PlainBody contains
// neither word.
constexpr const char* Keywords = "geheim|diagnose";
constexpr const char* BodyWithHits = "Hierbij de diagnose.";
constexpr const char* PlainBody = "Tot morgen.";

// Any int32 property equal to 272 counts as a mark, whatever its name; a string "272" would not
// count.
bool Marked(const FakePropertyAccessor& accessor) {
  return std::any_of(accessor.properties.begin(), accessor.properties.end(), [](const auto& p) {
    const auto* number = std::get_if<std::int32_t>(&p.second);
    return number != nullptr && *number == 272;
  });
}

class ItemSendTest : public ModuleTest {
 protected:
  // Each case sets exactly these five switches in the module's snapshot; mode goes to
  // CheckAttachments.
  void Settings(bool send_secure, bool check_privacy, std::string keywords, int mode, bool mark) {
    access.SendSecure() = send_secure;
    access.CheckPrivacyKeywords() = check_privacy;
    access.PrivacyKeyWords() = std::move(keywords);
    access.CheckAttachments() = mode;
    access.MarkSecuredSendEmails() = mark;
  }

  // Only the slot that matches the type is filled, and which slot is filled is what tells the
  // handler the kind of item.
  std::shared_ptr<FakeItem> ItemOf(std::shared_ptr<FakeMailItem> mail) {
    auto item = std::make_shared<FakeItem>();
    item->mail = std::move(mail);
    return item;
  }
  std::shared_ptr<FakeItem> ItemOf(std::shared_ptr<FakeMeetingItem> meeting) {
    auto item = std::make_shared<FakeItem>();
    item->meeting = std::move(meeting);
    return item;
  }

  // cancel is passed by reference, as the event passes it, so the handler can set it or leave it
  // alone.
  void Send(const std::shared_ptr<outlook::Item>& item, bool& cancel) {
    module.adxOutlookAppEvents1ItemSend(item, cancel);
  }
};

// --- mail -----------------------------------------------------------------------------------

struct MailCase {
  const char* name;
  // The module's settings; the privacy check is on unless a case turns it off.
  bool send_secure = false;
  bool check_privacy = true;
  const char* keywords = Keywords;
  // Read from the cases: 0 never asks about attachments, 1 asks only for a mail headed for the
  // secure route, and 2 asks for every mail that has attachments.
  int mode = 0;  // CheckAttachments
  bool mark = false;
  // The mail as it comes to the event; a null header is none.
  const char* header = nullptr;
  const char* body = PlainBody;
  // One attachment by default, so the attachment question can appear unless a case sets 0.
  int attachments = 1;
  bool cancel = false;
  // Answers are used in the order the boxes appear.
  std::vector<int> answers{};
  // What the event leaves.
  std::vector<ShownBox> boxes{};
  // A null value means no header is expected; the test compares it as "".
  const char* header_after = nullptr;
  // Marking happens only on the secure route with mark on: HitsPrivacyNoMode1 has mark set but
  // ends unmarked.
  bool marked = false;
  bool cancel_after = false;
};

// Example HitsPrivacyYesMode2AnsweredNo: the body hits "diagnose", so the privacy question comes
// first; Yes writes "false"; mode 2 then asks about the attachment, and No sets cancel while the
// header stays "false".
const MailCase MailCases[] = {
    // Sent by "Veilig Verzenden": the header is "false" already and the body is not looked at.
    {.name = "SecureMode1AnsweredYes",
     .mode = 1,
     .header = "false",
     .body = BodyWithHits,
     .answers = {Yes},
     .boxes = {AttachmentQuestion},
     .header_after = "false"},
    {.name = "SecureMode1AnsweredNoKeepsFalse",
     .mode = 1,
     .header = "false",
     .body = BodyWithHits,
     .answers = {No},
     .boxes = {AttachmentQuestion},
     .header_after = "false",
     .cancel_after = true},
    {.name = "SecureMode2AnsweredYes",
     .mode = 2,
     .header = "false",
     .answers = {Yes},
     .boxes = {AttachmentQuestion},
     .header_after = "false"},
    {.name = "SecureMode0", .header = "false", .header_after = "false"},
    {.name = "SecureMode1MarkedBeforeTheQuestionAndKeptWhenCancelled",
     .mode = 1,
     .mark = true,
     .header = "false",
     .answers = {No},
     .boxes = {AttachmentQuestion},
     .header_after = "false",
     .marked = true,
     .cancel_after = true},
    {.name = "SecureMode1WithoutAttachments",
     .mode = 1,
     .header = "false",
     .attachments = 0,
     .header_after = "false"},
    // Outlook's Send without hits.
    {.name = "PlainMode1", .mode = 1, .header_after = "true"},
    {.name = "PlainMode2AnsweredYes",
     .mode = 2,
     .answers = {Yes},
     .boxes = {AttachmentQuestion},
     .header_after = "true"},
    {.name = "PlainMode2AnsweredNoGetsNoHeader",
     .mode = 2,
     .answers = {No},
     .boxes = {AttachmentQuestion},
     .cancel_after = true},
    {.name = "PlainMode2WithoutAttachments", .mode = 2, .attachments = 0, .header_after = "true"},
    // Outlook's Send with hits.
    {.name = "HitsPrivacyYesMode1AnsweredYes",
     .mode = 1,
     .mark = true,
     .body = BodyWithHits,
     .answers = {Yes, Yes},
     .boxes = {MailPrivacyQuestion, AttachmentQuestion},
     .header_after = "false",
     .marked = true},
    {.name = "HitsPrivacyYesMode2AnsweredNo",
     .mode = 2,
     .body = BodyWithHits,
     .answers = {Yes, No},
     .boxes = {MailPrivacyQuestion, AttachmentQuestion},
     .header_after = "false",
     .cancel_after = true},
    {.name = "HitsPrivacyNoMode1",
     .mode = 1,
     .mark = true,
     .body = BodyWithHits,
     .answers = {No},
     .boxes = {MailPrivacyQuestion},
     .header_after = "true"},
    {.name = "HitsPrivacyNoMode2AnsweredYes",
     .mode = 2,
     .body = BodyWithHits,
     .answers = {No, Yes},
     .boxes = {MailPrivacyQuestion, AttachmentQuestion},
     .header_after = "true"},
    {.name = "HitsPrivacyNoMode2AnsweredNo",
     .mode = 2,
     .body = BodyWithHits,
     .answers = {No, No},
     .boxes = {MailPrivacyQuestion, AttachmentQuestion},
     .cancel_after = true},
    {.name = "HitsPrivacyYesMode0",
     .body = BodyWithHits,
     .answers = {Yes},
     .boxes = {MailPrivacyQuestion},
     .header_after = "false"},
    // What counts as a hit, and when the content check runs at all.
    {.name = "ElevenProofNumberAloneIsAHit",
     .keywords = "nergens",
     .body = "BSN 111222333.",
     .answers = {Yes},
     .boxes = {MailPrivacyQuestion},
     .header_after = "false"},
    {.name = "NumberFailingTheElevenTestIsNoHit",
     .keywords = "nergens",
     .body = "123456789",
     .header_after = "true"},
    {.name = "EmptyPatternSkipsTheWholeContentCheck",
     .keywords = "",
     .body = "diagnose 111222333",
     .header_after = "true"},
    {.name = "PrivacyCheckOff",
     .check_privacy = false,
     .body = BodyWithHits,
     .header_after = "true"},
    // SendSecure: "false" without a question, then mark and attachment question as usual.
    {.name = "SendSecureMarksAndAsks",
     .send_secure = true,
     .mode = 1,
     .mark = true,
     .body = BodyWithHits,
     .answers = {Yes},
     .boxes = {AttachmentQuestion},
     .header_after = "false",
     .marked = true},
    {.name = "SendSecureTurnsTrueIntoFalse",
     .send_secure = true,
     .header = "true",
     .header_after = "false"},
    // A header left by an earlier event whose send was cancelled elsewhere.
    {.name = "TrueStaysTrue", .mode = 1, .header = "true", .header_after = "true"},
    {.name = "TrueWithHitsAnsweredYes",
     .header = "true",
     .body = BodyWithHits,
     .answers = {Yes},
     .boxes = {MailPrivacyQuestion},
     .header_after = "false"},
    {.name = "CapitalFalseIsNotFalse",
     .mode = 1,
     .mark = true,
     .header = "False",
     .body = BodyWithHits,
     .answers = {No},
     .boxes = {MailPrivacyQuestion},
     .header_after = "False"},
    // Cancel as another handler of the event left it.
    {.name = "CancelledOnEntryGetsNoTrue", .mode = 1, .cancel = true, .cancel_after = true},
    {.name = "CancelledOnEntrySecureMode0",
     .header = "false",
     .cancel = true,
     .header_after = "false",
     .cancel_after = true},
    // Yes only declines to cancel for the attachments: another handler's cancel stands.
    {.name = "CancelledOnEntryStaysCancelledAfterAttachmentYes",
     .mode = 1,
     .header = "false",
     .cancel = true,
     .answers = {Yes},
     .boxes = {AttachmentQuestion},
     .header_after = "false",
     .cancel_after = true},
};

class MailSendTest : public ItemSendTest, public ::testing::WithParamInterface<MailCase> {};

INSTANTIATE_TEST_SUITE_P(Outcomes, MailSendTest, ::testing::ValuesIn(MailCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Each case starts from a fresh mail, sets the header as a previous step would have left it,
// queues the answers, fires the event once and compares all four outcomes.
TEST_P(MailSendTest, LeavesTheHeaderMarkAndCancelOfTheCase) {
  const MailCase& c = GetParam();
  Settings(c.send_secure, c.check_privacy, c.keywords, c.mode, c.mark);
  const auto mail = outlook.Mail();
  mail->body = c.body;
  mail->attachments->count = c.attachments;
  // A header set here stands in for one left by "Veilig Verzenden" or by an earlier event.
  if (c.header != nullptr) SetMailHeader(mail.get(), SecBypassHeader, c.header);
  for (const int answer : c.answers) message_boxes.Answer(answer);

  bool cancel = c.cancel;
  Send(ItemOf(mail), cancel);

  EXPECT_EQ(message_boxes.shown, c.boxes);
  // The getter gives "" for no header, which matches a null header_after.
  EXPECT_EQ(GetMailSecBypass(mail.get()), c.header_after ? c.header_after : "");
  EXPECT_EQ(Marked(*mail->property_accessor), c.marked);
  EXPECT_EQ(cancel, c.cancel_after);
}

// An existing header is never written again; with "false" the body is not read at all, while
// "true" still gets the content check, so the body is read once.
TEST_F(ItemSendTest, AMailSentSecurelyIsNotReadAndAHeaderThatIsThereIsNotWrittenAgain) {
  Settings(false, true, Keywords, 0, false);
  for (const char* header : {"false", "true"}) {
    SCOPED_TRACE(header);
    const auto mail = outlook.Mail();
    SetMailHeader(mail.get(), SecBypassHeader, header);
    const std::vector<std::string> before = outlook.script->Calls();
    bool cancel = false;
    Send(ItemOf(mail), cancel);

    // Dropping the calls recorded before the event leaves out the setup's own SetProperty, so only
    // the handler's calls are counted.
    const std::vector<std::string> during(outlook.script->Calls().begin() + std::ssize(before),
                                          outlook.script->Calls().end());
    EXPECT_EQ(std::count(during.begin(), during.end(), "Mail.PropertyAccessor.SetProperty"), 0);
    EXPECT_EQ(std::count(during.begin(), during.end(), "Mail.Body"),
              std::string_view(header) == "true" ? 1 : 0);
    EXPECT_EQ(GetMailSecBypass(mail.get()), header);
  }
}

// --- meetings -------------------------------------------------------------------------------

struct MeetingCase {
  const char* name;
  // The hand-over is the flag that "Veilig Verzenden" on a meeting sets for the request Outlook
  // sends next.
  bool handed_over = false;  // SetSecureHeaderMeeting
  bool send_secure = false;
  const char* keywords = Keywords;
  const char* header = nullptr;
  const char* body = PlainBody;
  bool cancel = false;
  std::vector<int> answers{};
  std::vector<ShownBox> boxes{};
  const char* header_after = nullptr;
};

// Unlike a mail, a handed-over or SendSecure meeting gets "false" with no question even with hits;
// a cancel on entry still gets "true"; and a meeting already at "false" is asked again, where No
// leaves the "false".
const MeetingCase MeetingCases[] = {
    {.name = "HandedOverLeavesSecurelyWithoutAQuestion",
     .handed_over = true,
     .body = BodyWithHits,
     .header_after = "false"},
    {.name = "SendSecure", .send_secure = true, .body = BodyWithHits, .header_after = "false"},
    {.name = "HitsAnsweredYes",
     .body = BodyWithHits,
     .answers = {Yes},
     .boxes = {MeetingPrivacyQuestion},
     .header_after = "false"},
    {.name = "HitsAnsweredNo",
     .body = BodyWithHits,
     .answers = {No},
     .boxes = {MeetingPrivacyQuestion},
     .header_after = "true"},
    {.name = "NoHits", .header_after = "true"},
    {.name = "EmptyPattern", .keywords = "", .body = BodyWithHits, .header_after = "true"},
    // The meeting branch does not read the header before its content check.
    {.name = "FalseAlreadyIsAskedAgain",
     .header = "false",
     .body = BodyWithHits,
     .answers = {No},
     .boxes = {MeetingPrivacyQuestion},
     .header_after = "false"},
    {.name = "CancelledOnEntryStillGetsTrue", .cancel = true, .header_after = "true"},
};

class MeetingSendTest : public ItemSendTest, public ::testing::WithParamInterface<MeetingCase> {};

INSTANTIATE_TEST_SUITE_P(Outcomes, MeetingSendTest, ::testing::ValuesIn(MeetingCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(MeetingSendTest, LeavesTheHeaderOfTheCaseAndNeverMarksOrCancels) {
  const MeetingCase& c = GetParam();
  // Marking and the attachment question for every mail are on: neither touches a meeting.
  Settings(c.send_secure, true, c.keywords, 2, true);
  // The hand-over flag is set per case; the test expects it cleared afterwards every time.
  access.SetSecureHeaderMeeting() = c.handed_over;
  const auto meeting = outlook.Meeting();
  meeting->body = c.body;
  if (c.header != nullptr) SetMeetingHeader(meeting.get(), SecBypassHeader, c.header);
  for (const int answer : c.answers) message_boxes.Answer(answer);

  bool cancel = c.cancel;
  Send(ItemOf(meeting), cancel);

  EXPECT_EQ(message_boxes.shown, c.boxes);
  EXPECT_EQ(GetMeetingSecBypass(meeting.get()), c.header_after ? c.header_after : "");
  EXPECT_FALSE(Marked(*meeting->property_accessor));
  // The meeting branch leaves cancel as it came.
  EXPECT_EQ(cancel, c.cancel);
  // Every meeting that passes clears the hand-over, even when it arrived false.
  EXPECT_FALSE(access.SetSecureHeaderMeeting());
}

// The first request uses up the hand-over and leaves with "false" and no question; the second is
// asked, and its No gives "true". Only one answer is queued because only one box is expected.
TEST_F(ItemSendTest, TheHandOverServesOneMeetingRequestOnly) {
  Settings(false, true, Keywords, 0, false);
  access.SetSecureHeaderMeeting() = true;
  const auto first = outlook.Meeting("First");
  const auto second = outlook.Meeting("Second");
  first->body = second->body = BodyWithHits;
  message_boxes.Answer(No);

  bool cancel = false;
  Send(ItemOf(first), cancel);
  Send(ItemOf(second), cancel);

  EXPECT_EQ(GetMeetingSecBypass(first.get()), "false");
  EXPECT_EQ(GetMeetingSecBypass(second.get()), "true");
  EXPECT_EQ(message_boxes.shown, std::vector{MeetingPrivacyQuestion});
}

// --- a header that cannot be read or written -------------------------------------------------

struct HeaderFailureCase {
  const char* name;
  bool meeting = false;
  bool handed_over = false;  // SetSecureHeaderMeeting
  bool send_secure = false;
  const char* header = nullptr;  // on entry; null: none
  const char* body = PlainBody;
  std::vector<int> answers{};
  // The item's property accessor call that fails, which time (0: every time) and how.
  const char* failing = "GetProperty";
  // time picks which call fails, counting from 1; FailOnce fails that call only.
  int time = 0;
  // A generic failure leaves the header unknown; PropertyNotFound is the one code that reads as no
  // header.
  std::uint32_t code = OutlookFailed;

  const char* header_after = nullptr;
  // When this is set the test expects an OutlookError to escape the handler with cancel already
  // set.
  bool cancel_after = false;  // the failure leaves the handler, with cancel set
};

void PrintTo(const HeaderFailureCase& c, std::ostream* out) { *out << c.name; }

// Example SecureMailWhoseLastReadingFails: the mail carries "false" and the third reading fails;
// the handler does not take that as no header, so "false" stays and no "true" is written.
const HeaderFailureCase HeaderFailureCases[] = {
    // A failed reading is not an absent header: a "false" already there stays.
    {.name = "SecureMailWhoseLastReadingFails",
     .header = "false",
     .time = 3,
     .header_after = "false"},
    {.name = "PrivacyYesWhoseLastReadingFails",
     .body = BodyWithHits,
     .answers = {Yes},
     .time = 3,
     .header_after = "false"},
    {.name = "UndecidedMailWhoseReadingsFailGetsNoTrue"},
    {.name = "NotFoundIsNoHeader", .code = outlook::PropertyNotFound, .header_after = "true"},
    {.name = "SendSecureMeetingWhoseReadingFails",
     .meeting = true,
     .send_secure = true,
     .header_after = "false"},
    // A "false" that cannot be written: the item does not leave.
    {.name = "SendSecureMailWhoseFalseIsRefused",
     .send_secure = true,
     .failing = "SetProperty",
     .time = 1,
     .cancel_after = true},
    {.name = "PrivacyYesWhoseFalseIsRefused",
     .body = BodyWithHits,
     .answers = {Yes},
     .failing = "SetProperty",
     .time = 1,
     .cancel_after = true},
    {.name = "HandedOverMeetingWhoseFalseIsRefused",
     .meeting = true,
     .handed_over = true,
     .failing = "SetProperty",
     .time = 1,
     .cancel_after = true},
    // A "true" that cannot be written is no reason to stop the send.
    {.name = "RefusedTrueLetsTheMailGo", .failing = "SetProperty"},
};

class HeaderFailureTest : public ItemSendTest,
                          public ::testing::WithParamInterface<HeaderFailureCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, HeaderFailureTest, ::testing::ValuesIn(HeaderFailureCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(HeaderFailureTest, LeavesTheHeaderAsItIsAndStopsAnItemThatCannotGoSecurely) {
  const HeaderFailureCase& c = GetParam();
  Settings(c.send_secure, true, Keywords, 0, false);
  access.SetSecureHeaderMeeting() = c.handed_over;
  const auto mail = outlook.Mail();
  const auto meeting = outlook.Meeting();
  mail->body = meeting->body = c.body;
  const FakePropertyAccessor& accessor =
      c.meeting ? *meeting->property_accessor : *mail->property_accessor;
  // A header on entry is only ever set on the mail.
  if (c.header != nullptr) SetMailHeader(mail.get(), SecBypassHeader, c.header);
  for (const int answer : c.answers) message_boxes.Answer(answer);
  // This builds, for example, "Meeting.PropertyAccessor.SetProperty".
  const std::string failing =
      std::string(c.meeting ? "Meeting" : "Mail") + ".PropertyAccessor." + c.failing;
  if (c.time == 0) {
    outlook.script->Fail(failing, c.code);
  } else {
    outlook.script->FailOnce(failing, c.time, c.code);
  }

  bool cancel = false;
  const auto item = c.meeting ? ItemOf(meeting) : ItemOf(mail);
  // An exception is expected exactly when cancel_after is set, so the handler sets cancel before
  // the error leaves it.
  if (c.cancel_after) {
    EXPECT_THROW(Send(item, cancel), outlook::OutlookError);
  } else {
    EXPECT_NO_THROW(Send(item, cancel));
  }

  EXPECT_EQ(cancel, c.cancel_after);
  const auto stored = accessor.properties.find(HeaderProperty);
  if (c.header_after != nullptr) {
    ASSERT_NE(stored, accessor.properties.end());
    EXPECT_EQ(std::get<std::string>(stored->second), c.header_after);
  } else {
    // No header expected means nothing may be stored under the property at all.
    EXPECT_EQ(stored, accessor.properties.end());
  }
  // The hand-over is cleared even when a failure escapes, as in
  // HandedOverMeetingWhoseFalseIsRefused.
  EXPECT_FALSE(access.SetSecureHeaderMeeting());
}

// --- kinds of item --------------------------------------------------------------------------

TEST_F(ItemSendTest, NoItemAndOtherKindsPassUntouched) {
  // Every switch is on and the hand-over is set, yet a null item or an item that is neither mail
  // nor meeting causes no call, leaves cancel as it came and keeps the flag.
  Settings(true, true, Keywords, 2, true);
  access.SetSecureHeaderMeeting() = true;
  for (const bool entry : {false, true}) {
    bool cancel = entry;
    Send(nullptr, cancel);
    Send(std::make_shared<FakeItem>(), cancel);  // a task request, a sharing message
    EXPECT_EQ(cancel, entry);
  }
  EXPECT_TRUE(outlook.script->Calls().empty());
  EXPECT_TRUE(access.SetSecureHeaderMeeting());
}

// With both slots filled the meeting wins: the mail gets no header, and no attachment question is
// asked even with mode 2 and one attachment.
TEST_F(ItemSendTest, AnItemThatIsAMeetingTakesTheMeetingBranch) {
  Settings(false, true, Keywords, 2, true);
  auto item = ItemOf(outlook.Meeting());
  item->mail = outlook.Mail();
  item->mail->attachments->count = 1;

  bool cancel = false;
  Send(item, cancel);

  EXPECT_EQ(GetMeetingSecBypass(item->meeting.get()), "true");
  EXPECT_EQ(GetMailSecBypass(item->mail.get()), "");
  EXPECT_TRUE(message_boxes.shown.empty());
}

// --- failures that leave the handler ---------------------------------------------------------

TEST_F(ItemSendTest, AFailingBodyReadLeavesTheHandlerWithCancelAsItCame) {
  // A failing body read escapes the handler before anything is written or asked, and cancel keeps
  // its entry value; distinct names keep each mail's failure to its own item.
  Settings(false, true, Keywords, 2, true);
  for (const bool entry : {false, true}) {
    const auto mail = outlook.Mail(entry ? "CancelledMail" : "Mail");
    mail->attachments->count = 1;
    outlook.script->Fail(mail->name() + ".Body");
    bool cancel = entry;
    EXPECT_THROW(Send(ItemOf(mail), cancel), outlook::OutlookError);
    EXPECT_EQ(cancel, entry);
    EXPECT_TRUE(mail->property_accessor->properties.empty());
  }

  const auto meeting = outlook.Meeting();
  outlook.script->Fail("Meeting.Body");
  bool cancel = false;
  EXPECT_THROW(Send(ItemOf(meeting), cancel), outlook::OutlookError);
  EXPECT_TRUE(meeting->property_accessor->properties.empty());
  EXPECT_TRUE(message_boxes.shown.empty());
}

// "diagnose|(" does not compile, so RegexError escapes for a mail whose "true" header sends it
// through the content check, and for a fresh meeting; nothing is changed, cancel stays false and
// no box is shown.
TEST_F(ItemSendTest, AKeywordPatternThatDoesNotCompileFailsEveryItemThatIsChecked) {
  Settings(false, true, "diagnose|(", 2, true);
  const auto mail = outlook.Mail();
  mail->body = PlainBody;
  mail->attachments->count = 1;
  SetMailHeader(mail.get(), SecBypassHeader, "true");
  bool cancel = false;
  EXPECT_THROW(Send(ItemOf(mail), cancel), RegexError);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(GetMailSecBypass(mail.get()), "true");

  const auto meeting = outlook.Meeting();
  EXPECT_THROW(Send(ItemOf(meeting), cancel), RegexError);
  EXPECT_EQ(GetMeetingSecBypass(meeting.get()), "");
  EXPECT_TRUE(message_boxes.shown.empty());
}

}  // namespace
}  // namespace brevado::testing
