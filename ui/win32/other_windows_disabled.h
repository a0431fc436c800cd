// How a modal box or dialog keeps the user to itself: while it stands, every other top-level
// window of the thread (Outlook's explorer and compose windows alike) is disabled.
#pragma once

#include <windows.h>

#include <vector>

namespace brevado {

// Disables the thread's top-level windows that are shown and enabled, all but spared, for as
// long as it lives, and then enables exactly those again. A window that was already disabled
// stays so; one destroyed meanwhile is skipped.
class OtherWindowsDisabled {
 public:
  // spared: a window left as it is (null: none), such as the owner of a message box, which
  // MessageBoxW disables itself and enables again in time to take the activation back.
  explicit OtherWindowsDisabled(HWND spared);
  ~OtherWindowsDisabled();
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK Collect(HWND window, LPARAM self_pointer) noexcept;

  HWND spared_;
  std::vector<HWND> disabled_;
};

}  // namespace brevado
