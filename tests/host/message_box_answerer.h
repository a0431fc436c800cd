// Answers a message box as a user would, from a thread of its own: waits until a box with
// the caption shows, notes what it shows and who owns it, and presses a button by sending the
// box WM_COMMAND with the button's identifier.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

namespace brevado::testing {

struct AnsweredBox {
  bool shown = false;
  std::wstring text;
  HWND owner = nullptr;
};

class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer(std::wstring caption, int button);
  ~MessageBoxAnswerer() { Wait(); }
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  // What the box showed; shown stays false when no box came within ten seconds.
  const AnsweredBox& Wait();

 private:
  AnsweredBox box_;
  std::thread thread_;
};

}  // namespace brevado::testing
