// The configuration dialog's window, driven by a script: it runs the dialog's show handler as
// the window does, then the scripted close attempts, each after its change to the controls,
// until one closes the dialog. A show with no attempt scripted fails the test, and so does an
// attempt left over when the fake is destroyed.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "config/configuration.h"

namespace brevado::testing {

class FakeConfigurationView final : public ConfigurationView {
 public:
  using UserInput = std::function<void(TConfiguration&)>;

  ~FakeConfigurationView() override;

  // Queues a close attempt by "OK" (Ok) or by the close box (Cancel); input is what the user
  // does before it.
  FakeConfigurationView& Attempt(UserInput input = {}, ModalResult by = ModalResult::Ok);

  void ShowModal(TConfiguration& dialog) override;

  std::optional<std::string> show_failure;  // ShowModal throws this instead of showing
  int shows = 0;
  int close_attempts = 0;
  struct CloseAttempt {
    UserInput input;
    ModalResult by;
  };
  std::deque<CloseAttempt> attempts;
};

}  // namespace brevado::testing
