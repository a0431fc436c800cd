// A label of one line that holds one link: plain text, the link (blue and underlined), plain
// text. A press of the left mouse button on the link opens its target with the shell; the
// window it stands in stays as it is. It paints its parent's background, so it looks
// transparent on the form.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/win32/window_handles.h"

namespace brevado {

struct LinkText {
  std::string_view text_before;
  std::string_view link_text;
  std::string_view target;
  std::string_view text_after;
};

// Whether a press on a link opens its target: only addresses and mail links do.
bool OpensWithShell(std::wstring_view target);

// One label. Its window is a child of the form, which destroys it; the label must outlive
// that window. Its window text is the whole line, and it takes the font the form sets.
class LinkLabel {
 public:
  static constexpr wchar_t ClassName[] = L"BrevadoLinkLabel";

  // bounds in pixels of the parent's client area; throws when no window can be made.
  LinkLabel(HWND parent, int id, const RECT& bounds, const LinkText& text);
  LinkLabel(const LinkLabel&) = delete;
  LinkLabel& operator=(const LinkLabel&) = delete;

  HWND handle() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) noexcept;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) noexcept;
  void SetFont(HFONT font) noexcept;
  void Paint() noexcept;
  RECT LinkArea() const noexcept;  // where the link's text stands, in client pixels
  bool OnLink(POINT point) const noexcept;

  WindowClassRegistration class_;
  std::wstring text_before_;
  std::wstring link_text_;
  std::wstring target_;
  std::wstring text_after_;
  HFONT font_ = nullptr;  // the form's
  UniqueFont link_font_;  // the same, underlined
  HWND window_ = nullptr;
};

}  // namespace brevado
