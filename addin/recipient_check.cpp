// The steps that "Veilig Verzenden" and "Valideer" share in the mail and the appointment
// window: taking the item and its recipients, the unresolved names, the safe-domain list and
// the validation dialog.
#include <functional>
#include <string>

#include "addin/active_inspector.h"
#include "addin/addin_module.h"
#include "addin/outlook_required.h"
#include "addin/recipient_collection.h"
#include "core/safe_domains.h"
#include "ui/message_boxes.h"

namespace brevado {

namespace {

// Line breaks in these texts are a line feed followed by a carriage return.
constexpr std::string_view NoRecipientCaption = "Geen ontvangers";
constexpr std::string_view UnresolvedText =
    "Van de volgende geadresseerde(n) kan het e-mail adres niet geverifieerd worden:\n\r\n\r";
constexpr std::string_view UnresolvedCaption =
    "Niet alle email-adressen konden worden geverifieerd";
constexpr std::string_view AllSafeText =
    "Alle geadresseerde(n) zijn veilig via het gesloten netwerk bereikbaar en ontvangen het "
    "e-mail bericht direct in de e-mail cliënt.";
constexpr std::string_view AllSafeCaption = "Controle op geadresseerde(n) is uitgevoerd.";
constexpr std::string_view MissingListText =
    "Lijst met veilige domeinen kan niet worden worden opgehaald";
constexpr std::string_view MissingListQuestionTail = ", wilt u toch versturen?";
constexpr std::string_view MissingListCaption =
    "Controle op geadresseerde(n) kan niet worden uitgevoerd.";

}  // namespace

template <typename ItemT>
std::shared_ptr<ItemT> TAddInModule::BeginRecipientCheck(
    std::shared_ptr<ItemT> (outlook::Item::*as_kind)(), std::string_view no_recipient_text) {
  AllRecipients.clear();
  UnsafeRecipients.clear();

  const std::shared_ptr<outlook::Item> item = ActiveInspectorItem(OutlookApp.get());
  if (item == nullptr) return nullptr;
  std::shared_ptr<ItemT> typed = std::invoke(as_kind, *item);
  if (typed == nullptr) return nullptr;

  // Not guarded: when Outlook cannot save or resolve, the error box says so and nothing
  // is checked or sent.
  typed->Save();
  outlook::Required(typed->Recipients()).ResolveAll();
  CollectRecipients(typed->Recipients(), HostMajorVersion, AllRecipients, UnresolvedRecipients);

  // Names that could not be resolved are not worth a word while there is no one to send to.
  if (AllRecipients.empty()) {
    services_.message_boxes.MessageBox(no_recipient_text, NoRecipientCaption,
                                       mb::IconWarning | mb::Ok);
    return nullptr;
  }
  return typed;
}

template std::shared_ptr<outlook::MailItem> TAddInModule::BeginRecipientCheck(
    std::shared_ptr<outlook::MailItem> (outlook::Item::*)(), std::string_view);
template std::shared_ptr<outlook::AppointmentItem> TAddInModule::BeginRecipientCheck(
    std::shared_ptr<outlook::AppointmentItem> (outlook::Item::*)(), std::string_view);

bool TAddInModule::AcceptUnresolvedRecipients() {
  if (UnresolvedRecipients.empty()) return true;
  const std::string text = std::string(UnresolvedText) + UnresolvedRecipients;
  return services_.message_boxes.MessageBox(text, UnresolvedCaption,
                                            mb::IconWarning | mb::OkCancel) == mb::IdOk;
}

bool TAddInModule::CheckRecipientDomains(CheckDomainMode mode, std::string_view domain_list) {
  UnsafeRecipients = GetUnsafeRecipients(AllRecipients, domain_list);
  if (UnsafeRecipients.empty()) {
    services_.message_boxes.MessageBox(AllSafeText, AllSafeCaption, mb::IconInformation | mb::Ok);
    return true;
  }
  const ModalResult result = ShowCheckDomain(services_.check_domain_view, mode, UnsafeRecipients);
  // "Sluiten" and the close box end the showing alike when validating: both go on.
  return mode == CheckDomainMode::Validate || result == ModalResult::Ok;
}

bool TAddInModule::AcceptMissingList(CheckDomainMode mode) {
  return AskOrWarn(mode, MissingListText, MissingListQuestionTail, MissingListCaption);
}

bool TAddInModule::AskOrWarn(CheckDomainMode mode, std::string_view warning,
                             std::string_view question_tail, std::string_view caption) {
  if (mode == CheckDomainMode::Validate) {
    services_.message_boxes.MessageBox(warning, caption, mb::IconWarning | mb::Ok);
    return true;
  }
  const std::string question = std::string(warning) + std::string(question_tail);
  return services_.message_boxes.MessageBox(question, caption, mb::IconWarning | mb::YesNo) ==
         mb::IdYes;
}

}  // namespace brevado
