/*
 * Disables, for the object's lifetime, the thread's top-level windows that are shown and enabled,
 * except the spared one. The constructor first collects the whole list through EnumThreadWindows
 * and only then disables it, and the destructor enables that same list again.
 */
#include "ui/win32/other_windows_disabled.h"

namespace brevado {

OtherWindowsDisabled::OtherWindowsDisabled(HWND spared) : spared_(spared) {
  EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(this));
  for (HWND window : disabled_) EnableWindow(window, FALSE);
}

OtherWindowsDisabled::~OtherWindowsDisabled() {
  for (HWND window : disabled_) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}

BOOL CALLBACK OtherWindowsDisabled::Collect(HWND window, LPARAM self_pointer) noexcept {
  auto& self = *reinterpret_cast<OtherWindowsDisabled*>(self_pointer);
  // Windows already disabled are never collected, so the destructor never enables a window it did
  // not disable.
  if (window == self.spared_ || !IsWindowVisible(window) || !IsWindowEnabled(window)) {
    return TRUE;
  }
  try {
    self.disabled_.push_back(window);
  } catch (...) {
    return FALSE;  // no memory: the windows collected so far are disabled
  }
  return TRUE;
}

}  // namespace brevado
