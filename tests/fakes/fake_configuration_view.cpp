/*
 * Drives the configuration dialog from a queue of close attempts: ShowModal drains it in order,
 * and the destructor checks that nothing is left.
 */
#include "tests/fakes/fake_configuration_view.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brevado::testing {

FakeConfigurationView::~FakeConfigurationView() {
  EXPECT_TRUE(attempts.empty()) << attempts.size()
                                << " scripted close attempt(s) left: the dialog closed before";
}

FakeConfigurationView& FakeConfigurationView::Attempt(UserInput input, ModalResult by) {
  attempts.push_back({std::move(input), by});
  return *this;
}

void FakeConfigurationView::ShowModal(TConfiguration& dialog) {
  // Throws before counting a show or running any handler.
  if (show_failure) throw std::runtime_error(*show_failure);
  if (attempts.empty()) {
    ADD_FAILURE() << "unexpected configuration dialog";
    return;
  }
  ++shows;
  dialog.HandleShow();
  while (!attempts.empty()) {
    // Removed before it runs, so the attempt that closes the dialog is not left over; any later
    // ones are.
    const CloseAttempt attempt = std::move(attempts.front());
    attempts.pop_front();
    if (attempt.input) attempt.input(dialog);
    ++close_attempts;
    if (dialog.HandleCloseAttempt(attempt.by)) return;
  }
  ADD_FAILURE() << "the dialog is still open after the last scripted close attempt";
}

}  // namespace brevado::testing
