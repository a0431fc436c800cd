// The recipients' validation dialog: the unsafe recipients, and in send mode the choice to
// send or not. The window itself is the view's; this is what the caller sets on it.
#pragma once

#include <memory>
#include <string>

#include "addin/check_domain_layout.h"
#include "core/string_arrays.h"

namespace brevado {

// Send: "Veilig Verzenden" asks whether to go on. Validate: "Valideer" only reports.
enum class CheckDomainMode { Send, Validate };

class TCheckDomain;

// One window of the dialog, built from CheckDomainForm, for one showing; destroying it frees
// the window.
class CheckDomainWindow {
 public:
  virtual ~CheckDomainWindow() = default;
  // Shows what dialog holds, modally: Ok for Button2, Cancel for Button1 or the close box.
  virtual ModalResult ShowModal(const TCheckDomain& dialog) = 0;
};

class CheckDomainView {
 public:
  virtual ~CheckDomainView() = default;
  // A new window; throws when none can be made, never gives null.
  virtual std::unique_ptr<CheckDomainWindow> Create() = 0;
};

// The dialog for one showing: its window is made with it and freed with it.
class TCheckDomain {
 public:
  explicit TCheckDomain(CheckDomainView& view) : window_(view.Create()) {}

  bool Button1Visible = true;
  std::string Button2Caption{CheckDomainForm.Button2.caption};
  TExplodeArray Memo1;  // the lines

  ModalResult ShowModal() { return window_->ShowModal(*this); }

 private:
  std::unique_ptr<CheckDomainWindow> window_;
};

// Shows the dialog once, in mode, listing unsafe_recipients one a line in their order, and
// gives its modal result. The dialog is freed however the showing ends.
ModalResult ShowCheckDomain(CheckDomainView& view, CheckDomainMode mode,
                            const TExplodeArray& unsafe_recipients);

}  // namespace brevado
