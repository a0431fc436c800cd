/*
 * Drives the send checks of a mail window through a table of clicks and a few single scenarios.
 * Each CheckCase sets up recipients, unresolved entries, a sender, whether a list exists, and the
 * answers queued for message boxes and the off-list dialog. Run plays the case, and the case
 * states which boxes and dialogs appear, whether the list is fetched and whether the mail is sent.
 * The single tests look at the order of Outlook calls, the recipient fields the sender check
 * leaves behind, and when and from where the list is fetched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/addin/check_fixture.h"

namespace brevado::testing {
namespace {

// Shown when the click finds no recipient, also when every entry is unresolved; the cases that
// expect it also expect no list fetch.
const ShownBox NoRecipientMessage{"Het bericht dient ten minste één ontvanger hebben.",
                                  "Geen ontvangers", 0x30};
// Built from MessengerDomain so the expected text follows that constant; mail cases expect it
// after the unresolved warning and also when no list exists.
const ShownBox MessengerNotice{"Berichten gericht aan @" + std::string(MessengerDomain) +
                                   " zetten de conversatie voort in de Messenger",
                               "Conversatie wordt voortgezet in de Messenger", 0x40};

// Its domain passes the sender check: no case using it shows a sender box.
const char SafeSender[] = "balie@zorg.example";
const char UnsafeSender[] = "balie@Praktijk.Example";

// Shared body of both sender boxes; ShownBox values are compared whole, so this text, \n\r
// separators included, must equal what the check shows.
std::string SenderLines(const std::string& domain) {
  return "U staat op het punt een e-mail te versturen vanuit een domein (" + domain +
         ") dat niet bij Morvane is aangesloten.\n\r"
         "Uw e-mail kan daarom niet op een veilige manier worden afgeleverd.\n\r"
         "Controleer of u vanuit het juiste e-mailadres een e-mail verstuurt.";
}
// The domain as the address has it: only the comparison with the list lower-cases it.
const ShownBox SenderQuestion{
    SenderLines("Praktijk.Example") + "\n\rWilt u alsnog de email versturen?",
    "Domain afzender is onveilig", 0x34};
// The Validate form: the same lines without the closing question and with a different flags value,
// since validating warns instead of asking.
const ShownBox SenderWarning{SenderLines("Praktijk.Example"), "Domain afzender is onveilig", 0x30};

// Read together, the mail rows fix an order: recipient count, unresolved warning, Messenger
// notice, list, recipients, and last the sender. When sending, cancelling the unresolved warning
// or the off-list dialog ends the click before the sender check, and a missing list ends it
// without one; Validate still warns about the sender after the dialog closes. With the check off
// only the count runs, and nothing is fetched.
const CheckCase MailCases[] = {
    // "Veilig Verzenden" with the recipient check on.
    {.name = "AllSafeSendsWithFalse",
     .recipients = {OnList1, OnList2},
     .sender = SafeSender,
     .answers = {Ok},
     .boxes = {AllSafeNotice},
     .sent = true},
    {.name = "NoRecipient", .answers = {Ok}, .boxes = {NoRecipientMessage}, .fetched = false},
    {.name = "OnlyUnreadableExchangeEntriesGetOnlyTheNoRecipientMessage",
     .unresolved = {"Jan Jansen"},
     .answers = {Ok},
     .boxes = {NoRecipientMessage},
     .fetched = false},
    {.name = "UnresolvedCancelledEndsBeforeAnythingElse",
     .recipients = {OffList1, Messenger},
     .unresolved = {"Jan Jansen", "Piet Pietersen"},
     .sender = UnsafeSender,
     .answers = {Cancel},
     .boxes = {UnresolvedWarning("Jan Jansen, Piet Pietersen")},
     .fetched = false},
    {.name = "UnresolvedAcceptedGoesOn",
     .recipients = {OnList1},
     .unresolved = {"Jan Jansen"},
     .answers = {Ok, Ok},
     .boxes = {UnresolvedWarning("Jan Jansen"), AllSafeNotice},
     .sent = true},
    {.name = "MessengerNoticeThenAllSafe",
     .recipients = {OnList1, "Loket@" + std::string(MessengerDomain)},
     .answers = {Ok, Ok},
     .boxes = {MessengerNotice, AllSafeNotice},
     .sent = true},
    {.name = "MessengerNoticeAlsoWithoutAList",
     .recipients = {Messenger},
     .list = false,
     .answers = {Ok, No},
     .boxes = {MessengerNotice, MissingListQuestion}},
    {.name = "NoListYesSendsWithoutSenderCheck",
     .recipients = {OffList1},
     .list = false,
     .sender = UnsafeSender,
     .answers = {Yes},
     .boxes = {MissingListQuestion},
     .sent = true},
    {.name = "NoListNoSendsNothing",
     .recipients = {OnList1},
     .list = false,
     .answers = {No},
     .boxes = {MissingListQuestion}},
    {.name = "DialogVerzendenThenTheSenderCheck",
     .recipients = {OnList1, OffList1, OffList2},
     .sender = SafeSender,
     .dialogs = {{OffList1, OffList2}},
     .sent = true},
    {.name = "DialogAnnulerenOrCloseBoxStopsBeforeTheSenderCheck",
     .recipients = {OffList1, OnList1},
     .sender = UnsafeSender,
     .dialog_answer = ModalResult::Cancel,
     .dialogs = {{OffList1}}},
    {.name = "SenderOutsideTheListYes",
     .recipients = {OnList1},
     .sender = UnsafeSender,
     .answers = {Ok, Yes},
     .boxes = {AllSafeNotice, SenderQuestion},
     .sent = true},
    {.name = "SenderOutsideTheListNoAfterTheRecipientsWereAccepted",
     .recipients = {OffList1},
     .sender = UnsafeSender,
     .answers = {No},
     .boxes = {SenderQuestion},
     .dialogs = {{OffList1}}},
    {.name = "NoSenderAddressPassesSilently",
     .recipients = {OnList1},
     .answers = {Ok},
     .boxes = {AllSafeNotice},
     .sent = true},
    {.name = "SenderWithoutAnAtSignIsNoAddress",
     .recipients = {OnList1},
     .sender = "Praktijk Balie",
     .answers = {Ok},
     .boxes = {AllSafeNotice},
     .sent = true},
    // "Veilig Verzenden" with the recipient check off: only the recipient count.
    {.name = "CheckOffSendsWithoutABox",
     .check_domain_on_send = false,
     .recipients = {OffList1, Messenger},
     .unresolved = {"Jan Jansen"},
     .sender = UnsafeSender,
     .fetched = false,
     .sent = true},
    {.name = "CheckOffNoRecipient",
     .check_domain_on_send = false,
     .answers = {Ok},
     .boxes = {NoRecipientMessage},
     .fetched = false},
    // "Valideer": the whole check whatever the setting, warnings instead of questions,
    // nothing written or sent.
    {.name = "ValidateRunsWithTheCheckOff",
     .mode = Validate,
     .check_domain_on_send = false,
     .recipients = {OnList1},
     .answers = {Ok},
     .boxes = {AllSafeNotice}},
    {.name = "ValidateSenderWarningAfterTheCloseBox",
     .mode = Validate,
     .recipients = {OnList1, OffList1},
     .sender = UnsafeSender,
     .answers = {Ok},
     .dialog_answer = ModalResult::Cancel,
     .boxes = {SenderWarning},
     .dialogs = {{OffList1}}},
    {.name = "ValidateSenderWarningAfterSluiten",
     .mode = Validate,
     .recipients = {OffList2},
     .sender = UnsafeSender,
     .answers = {Ok},
     .boxes = {SenderWarning},
     .dialogs = {{OffList2}}},
    {.name = "ValidateSenderWarningAfterTheAllSafeNotice",
     .mode = Validate,
     .recipients = {OnList1},
     .sender = UnsafeSender,
     .answers = {Ok, Ok},
     .boxes = {AllSafeNotice, SenderWarning}},
    {.name = "ValidateUnresolvedCancelledEnds",
     .mode = Validate,
     .recipients = {OffList1, Messenger},
     .unresolved = {"Jan Jansen"},
     .answers = {Cancel},
     .boxes = {UnresolvedWarning("Jan Jansen")},
     .fetched = false},
    {.name = "ValidateNoListWarnsAfterTheNotices",
     .mode = Validate,
     .recipients = {Messenger},
     .unresolved = {"Jan Jansen"},
     .list = false,
     .sender = UnsafeSender,
     .answers = {Ok, Ok, Ok},
     .boxes = {UnresolvedWarning("Jan Jansen"), MessengerNotice, MissingListWarning}},
    {.name = "ValidateNoRecipient",
     .mode = Validate,
     .answers = {Ok},
     .boxes = {NoRecipientMessage},
     .fetched = false},
};

// Joins the shared fixture with the parameter interface so that each MailCases row runs as its own
// test.
class MailCheckTest : public CheckTest, public ::testing::WithParamInterface<CheckCase> {};

// Each row's name becomes its test's name, so names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Clicks, MailCheckTest, ::testing::ValuesIn(MailCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(MailCheckTest, ShowsWritesAndSendsWhatTheCaseSays) { Run(Window::Mail, GetParam()); }

// The Outlook calls that matter, in the order made.
std::vector<std::string> MailCalls(const OutlookScript& script) {
  // Only these calls are kept, in the order the script recorded them; other calls drop out.
  // Duplicates are kept, so a repeated call shows up in the result.
  const std::vector<std::string> wanted = {"Mail.Save",
                                           "Mail.Recipients.ResolveAll",
                                           "Mail.Recipients.Count",
                                           "Mail.PropertyAccessor.GetProperty",
                                           "Mail.PropertyAccessor.SetProperty",
                                           "Mail.Send"};
  std::vector<std::string> calls;
  std::copy_if(script.Calls().begin(), script.Calls().end(), std::back_inserter(calls),
               [&](const std::string& call) {
                 return std::find(wanted.begin(), wanted.end(), call) != wanted.end();
               });
  return calls;
}

TEST_F(CheckTest, MailIsSavedAndResolvedBeforeTheWalkAndHeadedBeforeItIsSent) {
  Show(Window::Mail);
  AddRecipient(OnList1);
  SetSender(SafeSender);
  message_boxes.Answer(Ok);

  Click(Window::Mail, Send);

  // Save precedes ResolveAll and the count, and the property read and write precede Send; an extra
  // or missing call of any of the six fails the comparison.
  EXPECT_EQ(MailCalls(*outlook.script),
            (std::vector<std::string>{"Mail.Save", "Mail.Recipients.ResolveAll",
                                      "Mail.Recipients.Count", "Mail.PropertyAccessor.GetProperty",
                                      "Mail.PropertyAccessor.SetProperty", "Mail.Send"}));
}

TEST_F(CheckTest, TheSenderCheckLeavesTheSenderInTheRecipientFields) {
  Show(Window::Mail);
  AddRecipient(OnList1);
  AddRecipient(OffList1);
  SetSender(UnsafeSender);
  message_boxes.Answer(No);

  Click(Window::Mail, Send);

  // After a No to the sender question, the recipient fields hold only the sender, both among all
  // recipients and among the unsafe ones: the sender check fills those same fields.
  EXPECT_EQ(access.AllRecipients(), TExplodeArray{UnsafeSender});
  EXPECT_EQ(access.UnsafeRecipients(), TExplodeArray{UnsafeSender});

  // The next click starts afresh: the sender left behind is neither a recipient nor unsafe.
  access.CheckDomainOnSend() = false;
  // A fresh window without recipients and the check off, so only the count runs.
  Show(Window::Mail);
  message_boxes.Answer(Ok);

  Click(Window::Mail, Send);

  // The fields come back empty although only the count ran, so the click itself clears what the
  // previous click left.
  EXPECT_EQ(message_boxes.shown.back(), NoRecipientMessage);
  EXPECT_TRUE(access.AllRecipients().empty());
  EXPECT_TRUE(access.UnsafeRecipients().empty());
}

TEST_F(CheckTest, TheMessengerNoticeComesBeforeTheListIsFetched) {
  // A list location that cannot be read stops the click at the fetch.
  FakeRegistry::PutDword(registry.user, "DomainBookLocation", 1);
  Show(Window::Mail);
  AddRecipient(Messenger);
  message_boxes.Answer(Ok);

  // A DWORD where the location is read makes that read throw RegistryError, which leaves the
  // click.
  EXPECT_THROW(Click(Window::Mail, Send), RegistryError);

  // The notice was already shown when the read failed, so it comes before the list is fetched.
  EXPECT_EQ(message_boxes.shown, std::vector{MessengerNotice});
}

TEST_F(CheckTest, TheListComesFromTheConfiguredLocationOncePerClick) {
  const std::string location = "https://lijsten.zorg.example/veilig.txt";
  // The location read from the user's registry is the address downloaded; served maps it to the
  // list text.
  FakeRegistry::PutString(registry.user, "DomainBookLocation", location);
  list_platform.served[location] = "Veilig\nelders.example\n";
  list_platform.temp_files_writable = false;  // no copy stands in for a second download
  Show(Window::Mail);
  AddRecipient(OffList1);
  SetSender(UnsafeSender);
  message_boxes.Answer(Ok).Answer(Yes);

  Click(Window::Mail, Send);

  // By these boxes, OffList1 passes against the served list, while the sender's domain does not,
  // so the sender question follows the notice.
  EXPECT_EQ(message_boxes.shown, (std::vector{AllSafeNotice, SenderQuestion}));
  // One download although both recipients and sender were checked, and no temp copy existed to
  // fall back on: the list is read once per click.
  EXPECT_EQ(list_platform.downloads, std::vector{location});
}

TEST_F(CheckTest, AYoungListCopyStandsInForTheDownload) {
  // A copy named securedomains.dat in the temp directory, stamped 359 * 60'000 before now, is
  // young enough to be used.
  list_platform.temp_files[list_platform.temp_directory + "securedomains.dat"] = {
      "Veilig\nelders.example\n", list_platform.now - 359 * 60'000};
  Show(Window::Mail);
  AddRecipient(OffList1);
  message_boxes.Answer(Ok);

  Click(Window::Mail, Send);

  EXPECT_EQ(message_boxes.shown, std::vector{AllSafeNotice});
  // No download: the copy supplied the list, and OffList1 passes against it.
  EXPECT_TRUE(list_platform.downloads.empty());
}

}  // namespace
}  // namespace brevado::testing
