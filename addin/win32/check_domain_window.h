// The validation dialog's Win32 window, built from CheckDomainForm.
#pragma once

#include <memory>

#include "addin/check_domain.h"
#include "ui/win32/dialog_window.h"

namespace brevado {

// The controls' identifiers in the window (GetDlgItem), named as on the form.
namespace check_domain_control {
enum Id : int { Button2 = 100, Memo1, Label1, Button1, HTMLabel1, HTMLabel2, Label2, Label3 };
}  // namespace check_domain_control

class Win32CheckDomainWindow final : public CheckDomainWindow {
 public:
  // Throws when Windows makes no window.
  Win32CheckDomainWindow();

  ModalResult ShowModal(const TCheckDomain& dialog) override;

 private:
  DialogWindow window_;
};

class Win32CheckDomainView final : public CheckDomainView {
 public:
  std::unique_ptr<CheckDomainWindow> Create() override {
    return std::make_unique<Win32CheckDomainWindow>();
  }
};

}  // namespace brevado
