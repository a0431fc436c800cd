// "Veilig Verzenden" and "Valideer" in the mail compose window: the recipients' domains, the
// messenger service's recipients and the sender's domain; then, when sending, the bypass
// header "false" and the send.
#include <string>

#include "addin/addin_module.h"
#include "addin/item_properties.h"
#include "addin/sender_address.h"
#include "core/constants.h"
#include "core/safe_domains.h"
#include "ui/message_boxes.h"

namespace brevado {

namespace {

// Line breaks in these texts are a line feed followed by a carriage return.
constexpr std::string_view NoRecipientText = "Het bericht dient ten minste één ontvanger hebben.";
constexpr std::string_view MessengerCaption = "Conversatie wordt voortgezet in de Messenger";
constexpr std::string_view SenderCaption = "Domain afzender is onveilig";
constexpr std::string_view SenderQuestionTail = "\n\rWilt u alsnog de email versturen?";

std::string MessengerText() {
  std::string text = "Berichten gericht aan @";
  text += MessengerDomain;
  text += " zetten de conversatie voort in de Messenger";
  return text;
}

std::string SenderWarningText(std::string_view sender_domain) {
  std::string text = "U staat op het punt een e-mail te versturen vanuit een domein (";
  text += sender_domain;
  text +=
      ") dat niet bij Morvane is aangesloten.\n\r"
      "Uw e-mail kan daarom niet op een veilige manier worden afgeleverd.\n\r"
      "Controleer of u vanuit het juiste e-mailadres een e-mail verstuurt.";
  return text;
}

}  // namespace

void TAddInModule::adxRibbonTab1Controls0Controls0Click() { CheckMail(CheckDomainMode::Send); }

void TAddInModule::adxRibbonTab1Controls0Controls0Controls0Controls0Click() {
  CheckMail(CheckDomainMode::Validate);
}

void TAddInModule::CheckMail(CheckDomainMode mode) {
  const std::shared_ptr<outlook::MailItem> mail =
      BeginRecipientCheck(&outlook::Item::AsMailItem, NoRecipientText);
  if (mail == nullptr) return;

  bool proceed = true;
  if (mode == CheckDomainMode::Validate || CheckDomainOnSend) {
    proceed = AcceptUnresolvedRecipients();
    std::string domain_list;
    if (proceed) {
      // Told before the list is fetched, which may take a while or fail.
      if (HasMessengerRecipient(AllRecipients)) {
        services_.message_boxes.MessageBox(MessengerText(), MessengerCaption,
                                           mb::IconInformation | mb::Ok);
      }
      domain_list = services_.lists.GetSafeDomainList("", true);
      proceed =
          domain_list.empty() ? AcceptMissingList(mode) : CheckRecipientDomains(mode, domain_list);
    }
    if (proceed && !domain_list.empty()) proceed = CheckSenderDomain(mode, mail, domain_list);
  }

  if (mode == CheckDomainMode::Send && proceed) {
    // Not guarded: a mail that cannot be marked for the secure route is not sent.
    SetMailHeader(mail.get(), SecBypassHeader, SecureRoute);
    try {
      mail->Send();
    } catch (...) {
      // A send that Outlook refuses ends the click quietly; the header stays on the mail.
    }
  }
}

bool TAddInModule::CheckSenderDomain(CheckDomainMode mode,
                                     const std::shared_ptr<outlook::MailItem>& mail,
                                     std::string_view domain_list) {
  const std::string sender = GetSenderAddress(mail);
  AllRecipients = {sender};
  UnsafeRecipients.clear();
  // Without a known sender address there is nothing to check.
  if (sender.empty()) return true;
  UnsafeRecipients = GetUnsafeRecipients(AllRecipients, domain_list);
  if (UnsafeRecipients.empty()) return true;
  return AskOrWarn(mode, SenderWarningText(ExtractDomain(sender)), SenderQuestionTail,
                   SenderCaption);
}

}  // namespace brevado
