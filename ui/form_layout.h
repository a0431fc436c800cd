// What the stored forms of both dialogs are made of, and where such a form shows. Their
// controls are placed in pixels of a layout at 96 dots per inch, which the window scales to
// the system's resolution.
#pragma once

#include <algorithm>

namespace brevado {

inline constexpr int DesignPixelsPerInch = 96;

// What a button gives when pressed, and what a modal showing ends with.
enum class ModalResult { None = 0, Ok = 1, Cancel = 2 };

struct ControlBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A dialog's owner is no window, so it is centred on the primary display at the size it was
// given, but never further left or up than the virtual desktop's edge.
struct Display {
  int width = 0;         // of the primary display
  int height = 0;        // of the primary display
  int virtual_left = 0;  // of the desktop that spans every display
  int virtual_top = 0;
};
struct Position {
  int left = 0;
  int top = 0;
  friend bool operator==(const Position&, const Position&) = default;
};
constexpr Position CentredOnDisplay(const Display& display, int outer_width, int outer_height) {
  return {std::max((display.width - outer_width) / 2, display.virtual_left),
          std::max((display.height - outer_height) / 2, display.virtual_top)};
}

}  // namespace brevado
