// The item-send handler: decides the bypass header of every mail and meeting message that
// leaves, asks the privacy and attachment questions, and marks securely sent mail.
#include "addin/addin_module.h"
#include "addin/item_properties.h"
#include "core/privacy_check.h"

namespace brevado {

namespace {

constexpr unsigned QuestionFlags = mb::IconWarning | mb::YesNo;

constexpr std::string_view MeetingPrivacyQuestion =
    "Er zijn privacy gevoelige woorden gevonden in de vergadering, wilt u deze veilig "
    "versturen?";
constexpr std::string_view MeetingPrivacyCaption = "Privacy gevoelige woorden gevonden.";
constexpr std::string_view MailPrivacyQuestion =
    "Er zijn privacy gevoelige woorden gevonden in de email, wilt u deze veilig versturen?";
constexpr std::string_view MailPrivacyCaption = "Privacy gevoelige woorden gevonden";
constexpr std::string_view AttachmentQuestion =
    "Uw email bevat één of meerdere bijlagen, deze kunnen mogelijk gevoelige informatie "
    "bevatten. Wilt u de email alsnog versturen?";
constexpr std::string_view AttachmentCaption = "Controle op bijlage(n)";

}  // namespace

// A failing Body read or a keyword pattern that does not compile leaves this handler with
// cancel as it came: the send goes ahead as far as it had been prepared.
void TAddInModule::adxOutlookAppEvents1ItemSend(const std::shared_ptr<outlook::Item>& item,
                                                bool& cancel) {
  if (item == nullptr) return;
  // Every meeting message (request, response or cancellation) takes the meeting branch;
  // other kinds of item, task requests among them, pass untouched.
  if (const auto meeting = item->AsMeetingItem()) {
    MeetingItemSend(*meeting);
  } else if (const auto mail = item->AsMailItem()) {
    MailItemSend(*mail, cancel);
  }
}

void TAddInModule::MeetingItemSend(outlook::MeetingItem& meeting) {
  if (SetSecureHeaderMeeting) {
    // Handed over by "Veilig Verzenden": this meeting request is the one it sent.
    SetSecureHeaderMeeting = false;
    SetMeetingHeader(&meeting, SecBypassHeader, SecureRoute);
  } else if (WantsSecureRoute([&] { return meeting.Body(); }, MeetingPrivacyQuestion,
                              MeetingPrivacyCaption)) {
    SetMeetingHeader(&meeting, SecBypassHeader, SecureRoute);
  }
  if (GetMeetingSecBypass(&meeting).empty()) {
    SetMeetingHeader(&meeting, SecBypassHeader, BypassRoute);
  }
}

void TAddInModule::MailItemSend(outlook::MailItem& mail, bool& cancel) {
  // "false" already: sent by "Veilig Verzenden", or by an earlier send of the same mail.
  if (GetMailSecBypass(&mail) != SecureRoute &&
      WantsSecureRoute([&] { return mail.Body(); }, MailPrivacyQuestion, MailPrivacyCaption)) {
    SetMailHeader(&mail, SecBypassHeader, SecureRoute);
  }

  // No cancels the send; Yes lets it go ahead as far as this handler is concerned, and
  // leaves a cancel by another handler of the event standing.
  const auto ask_about_attachments = [&] {
    if (services_.message_boxes.MessageBox(AttachmentQuestion, AttachmentCaption, QuestionFlags) ==
        mb::IdNo) {
      cancel = true;
    }
  };
  if (GetMailSecBypass(&mail) == SecureRoute) {
    if (MarkSecuredSendEmails) MarkAsSecuredSent(&mail);
    if (CheckAttachments == 1 && HasAttachments(&mail)) ask_about_attachments();
  }
  if (CheckAttachments == 2 && HasAttachments(&mail)) ask_about_attachments();

  // A cancelled mail stays unsent and gets no "true".
  if (!cancel && GetMailSecBypass(&mail).empty()) {
    SetMailHeader(&mail, SecBypassHeader, BypassRoute);
  }
}

bool TAddInModule::WantsSecureRoute(const std::function<std::string()>& read_body,
                                    std::string_view question, std::string_view caption) {
  if (SendSecure) return true;
  if (!CheckPrivacyKeywords || PrivacyKeyWords.empty()) return false;
  return CountPrivacyHits(read_body(), PreparedKeywords()) > 0 &&
         services_.message_boxes.MessageBox(question, caption, QuestionFlags) == mb::IdYes;
}

}  // namespace brevado
