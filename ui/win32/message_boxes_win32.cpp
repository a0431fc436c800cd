#include "ui/win32/message_boxes_win32.h"

#include <windows.h>
#undef MessageBox  // windows.h's macro would rename the port's member

#include "core/win32/wide.h"

namespace brevado {

// The box is modal to the window the user works in. With no active window it disables all
// of the thread's windows instead, so that nothing of Outlook's is clicked behind it.
int WindowsMessageBoxes::MessageBox(std::string_view text, std::string_view caption,
                                    unsigned flags) {
  const HWND owner = GetActiveWindow();
  const UINT modality = owner == nullptr ? MB_TASKMODAL : 0;
  return MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), flags | modality);
}

}  // namespace brevado
