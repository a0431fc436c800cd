#include "tests/fakes/fake_configuration_view.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brevado::testing {

FakeConfigurationView::~FakeConfigurationView() {
  EXPECT_TRUE(attempts.empty()) << attempts.size()
                                << " scripted close attempt(s) left: the dialog closed before";
}

FakeConfigurationView& FakeConfigurationView::Attempt(UserInput input) {
  attempts.push_back(std::move(input));
  return *this;
}

void FakeConfigurationView::ShowModal(TConfiguration& dialog) {
  if (show_failure) throw std::runtime_error(*show_failure);
  if (attempts.empty()) {
    ADD_FAILURE() << "unexpected configuration dialog";
    return;
  }
  ++shows;
  dialog.HandleShow();
  while (!attempts.empty()) {
    const UserInput input = std::move(attempts.front());
    attempts.pop_front();
    if (input) input(dialog);
    ++close_attempts;
    if (dialog.HandleCloseAttempt()) return;
  }
  ADD_FAILURE() << "the dialog is still open after the last scripted close attempt";
}

}  // namespace brevado::testing
