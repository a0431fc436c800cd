// The message-box port and the flags and answers of Windows message boxes, with the values
// Windows gives them.
#pragma once

#include <string_view>

namespace brevado {

namespace mb {
inline constexpr unsigned Ok = 0x0;
inline constexpr unsigned OkCancel = 0x1;
inline constexpr unsigned YesNo = 0x4;
inline constexpr unsigned IconError = 0x10;
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconWarning = 0x30;
inline constexpr unsigned IconInformation = 0x40;

inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;
inline constexpr int IdYes = 6;
inline constexpr int IdNo = 7;
}  // namespace mb

// A modal message box of the application; returns the button pressed.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual int MessageBox(std::string_view text, std::string_view caption, unsigned flags) = 0;
};

}  // namespace brevado
