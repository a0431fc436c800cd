// A validation dialog that records each window made, what each showing held, and each window
// freed, and answers every showing with the result the test sets.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "addin/check_domain.h"

namespace brevado::testing {

class FakeCheckDomainView final : public CheckDomainView {
 public:
  struct Showing {
    bool button1_visible;
    std::string button2_caption;
    TExplodeArray memo1;
  };

  std::unique_ptr<CheckDomainWindow> Create() override {
    ++created;
    return std::make_unique<Window>(*this);
  }

  ModalResult answer = ModalResult::Ok;
  bool fail_showing = false;  // ShowModal throws, as a window that cannot be shown does
  int created = 0;
  int freed = 0;
  std::vector<Showing> showings;

 private:
  class Window final : public CheckDomainWindow {
   public:
    explicit Window(FakeCheckDomainView& view) : view_(view) {}
    ~Window() override { ++view_.freed; }

    ModalResult ShowModal(const TCheckDomain& dialog) override {
      view_.showings.push_back({dialog.Button1Visible, dialog.Button2Caption, dialog.Memo1});
      if (view_.fail_showing) throw std::runtime_error("The dialog cannot be shown.");
      return view_.answer;
    }

   private:
    FakeCheckDomainView& view_;
  };
};

}  // namespace brevado::testing
