// "Veilig Verzenden" and "Valideer" in the appointment window: the recipients' domains of a
// meeting; then, when sending, the send, whose meeting request the item-send handler gives
// the bypass header "false".
#include <string>

#include "addin/addin_module.h"
#include "core/lists.h"

namespace brevado {

namespace {

constexpr std::string_view NoRecipientText =
    "De vergadering dient ten minste één ontvanger hebben.";

}  // namespace

void TAddInModule::adxRibbonTab2Controls0Controls0Click() { CheckMeeting(CheckDomainMode::Send); }

void TAddInModule::adxRibbonTab2Controls0Controls0Controls0Controls0Click() {
  CheckMeeting(CheckDomainMode::Validate);
}

void TAddInModule::CheckMeeting(CheckDomainMode mode) {
  const std::shared_ptr<outlook::AppointmentItem> appointment =
      BeginRecipientCheck(&outlook::Item::AsAppointmentItem, NoRecipientText);
  if (appointment == nullptr) return;

  bool proceed = true;
  if (mode == CheckDomainMode::Validate || CheckDomainOnSend) {
    // The list comes first: without one the unresolved names are not shown.
    const std::string domain_list = services_.lists.GetSafeDomainList("", true);
    proceed = domain_list.empty()
                  ? AcceptMissingList(mode)
                  : AcceptUnresolvedRecipients() && CheckRecipientDomains(mode, domain_list);
  }

  if (mode == CheckDomainMode::Send && proceed) {
    // Outlook raises the item-send event for the meeting request inside Send, so the flag
    // must stand before the call.
    SetSecureHeaderMeeting = true;
    try {
      appointment->Send();
    } catch (...) {
      // No request left: a later send by Outlook's own button must not inherit the flag.
      SetSecureHeaderMeeting = false;
    }
  }
}

}  // namespace brevado
