#include "ui/win32/message_boxes_win32.h"

#include <windows.h>
#undef MessageBox  // windows.h's macro would rename the port's member

#include "core/win32/wide.h"
#include "ui/win32/other_windows_disabled.h"

namespace brevado {

// The box is owned by the window the user works in, so that it stays in front of it.
// MessageBoxW disables that owner itself and enables it again before the box goes, so that
// the owner, not some other program's window, takes the activation back; every other window
// of the thread is disabled here until the box has gone. Without an active window the box
// has no owner and all of the thread's windows are disabled.
int WindowsMessageBoxes::MessageBox(std::string_view text, std::string_view caption,
                                    unsigned flags) {
  const HWND owner = GetActiveWindow();
  const OtherWindowsDisabled others(owner);
  return MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), flags);
}

}  // namespace brevado
