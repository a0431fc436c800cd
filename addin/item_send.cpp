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

// Only a header that reads empty, or that Outlook says is not there, is still to be decided;
// a reading that failed otherwise may hide a "false" that must stand.
bool Undecided(const std::optional<std::string>& header) { return header && header->empty(); }

// An item headed for the secure route that cannot say so must not leave: the send is
// cancelled, and the failure goes on to the error box.
template <typename ItemT, typename SetHeader>
void WriteSecureRoute(ItemT& item, SetHeader set_header, bool& cancel) {
  try {
    set_header(&item, SecBypassHeader, SecureRoute);
  } catch (...) {
    cancel = true;
    throw;
  }
}

// A "true" that Outlook refuses leaves the item without a header, and the send goes on.
template <typename ItemT, typename SetHeader>
void WriteBypassRoute(ItemT& item, SetHeader set_header) noexcept {
  try {
    set_header(&item, SecBypassHeader, BypassRoute);
  } catch (...) {
  }
}

}  // namespace

// A failing Body read or a keyword pattern that does not compile leaves this handler with
// cancel as it came: the send goes ahead as far as it had been prepared. A "false" that
// cannot be written leaves it with cancel set.
void TAddInModule::adxOutlookAppEvents1ItemSend(const std::shared_ptr<outlook::Item>& item,
                                                bool& cancel) {
  if (item == nullptr) return;
  // Every meeting message (request, response or cancellation) takes the meeting branch;
  // other kinds of item, task requests among them, pass untouched.
  if (const auto meeting = item->AsMeetingItem()) {
    MeetingItemSend(*meeting, cancel);
  } else if (const auto mail = item->AsMailItem()) {
    MailItemSend(*mail, cancel);
  }
}

void TAddInModule::MeetingItemSend(outlook::MeetingItem& meeting, bool& cancel) {
  if (SetSecureHeaderMeeting) {
    // Handed over by "Veilig Verzenden": this meeting request is the one it sent.
    SetSecureHeaderMeeting = false;
    WriteSecureRoute(meeting, SetMeetingHeader, cancel);
  } else if (WantsSecureRoute([&] { return meeting.Body(); }, MeetingPrivacyQuestion,
                              MeetingPrivacyCaption)) {
    WriteSecureRoute(meeting, SetMeetingHeader, cancel);
  }
  if (Undecided(GetMeetingSecBypass(&meeting))) WriteBypassRoute(meeting, SetMeetingHeader);
}

void TAddInModule::MailItemSend(outlook::MailItem& mail, bool& cancel) {
  // "false" already: sent by "Veilig Verzenden", or by an earlier send of the same mail.
  if (GetMailSecBypass(&mail) != SecureRoute &&
      WantsSecureRoute([&] { return mail.Body(); }, MailPrivacyQuestion, MailPrivacyCaption)) {
    WriteSecureRoute(mail, SetMailHeader, cancel);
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
  if (!cancel && Undecided(GetMailSecBypass(&mail))) WriteBypassRoute(mail, SetMailHeader);
}

bool TAddInModule::WantsSecureRoute(const std::function<std::string()>& read_body,
                                    std::string_view question, std::string_view caption) {
  if (SendSecure) return true;
  if (!CheckPrivacyKeywords || PrivacyKeyWords.empty()) return false;
  return CountPrivacyHits(read_body(), PreparedKeywords()) > 0 &&
         services_.message_boxes.MessageBox(question, caption, QuestionFlags) == mb::IdYes;
}

}  // namespace brevado
