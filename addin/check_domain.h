// The recipients' validation dialog: the unsafe recipients, and in send mode the choice to
// send or not. The window itself is the view's; this is what the caller sets on it.
#pragma once

#include <string>
#include <vector>

#include "core/string_arrays.h"

namespace brevado {

enum class ModalResult { None = 0, Ok = 1, Cancel = 2 };

class TCheckDomain;

// Shows the dialog modally and gives its modal result: Ok for Button2, Cancel for Button1 or
// the close box.
class CheckDomainView {
 public:
  virtual ~CheckDomainView() = default;
  virtual ModalResult ShowModal(const TCheckDomain& dialog) = 0;
};

class TCheckDomain {
 public:
  explicit TCheckDomain(CheckDomainView& view) : view_(view) {}

  bool Button1Visible = true;                // "Annuleren"
  std::string Button2Caption = "Verzenden";  // "Verzenden", or "Sluiten" in validate mode
  std::vector<std::string> Memo1;            // one address a line

  ModalResult ShowModal() { return view_.ShowModal(*this); }

 private:
  CheckDomainView& view_;
};

}  // namespace brevado
