/*
 * Sets up the validation dialog for one showing from the mode and the unsafe recipients, then
 * shows it modally and returns its result.
 */
#include "addin/check_domain.h"

#include <string_view>

namespace brevado {
namespace {

constexpr std::string_view CloseCaption = "Sluiten";

}  // namespace

ModalResult ShowCheckDomain(CheckDomainView& view, CheckDomainMode mode,
                            const TExplodeArray& unsafe_recipients) {
  TCheckDomain dialog(view);
  const bool send = mode == CheckDomainMode::Send;
  dialog.Button1Visible = send;
  dialog.Button2Caption = send ? CheckDomainForm.Button2.caption : CloseCaption;
  dialog.Memo1 = unsafe_recipients;
  return dialog.ShowModal();
}

}  // namespace brevado
