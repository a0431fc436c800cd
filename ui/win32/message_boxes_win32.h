// The message-box port on Windows: MessageBoxW, owned by the thread's active window and
// modal to all of the thread's windows.
#pragma once

#include "ui/message_boxes.h"

namespace brevado {

class WindowsMessageBoxes final : public MessageBoxes {
 public:
  int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override;
};

}  // namespace brevado
