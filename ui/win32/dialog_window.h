// A modal dialog window built from a stored form's layout: a fixed single border with only a
// system menu and its close box, the form's font, and controls placed in pixels at 96 dots
// per inch, scaled to the system's resolution. Its owner is no form of ours, so it shows
// centred on the primary display. Controls are found by their identifiers (GetDlgItem).
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/form_layout.h"
#include "ui/win32/link_label.h"
#include "ui/win32/window_handles.h"

namespace brevado {

struct DialogForm {
  std::string_view caption;
  int client_width;
  int client_height;
  std::string_view font_face;
  int font_height;  // character height in pixels
};

struct ModalHandlers {
  // Runs once the thread's other windows are disabled, before the dialog is placed and shown.
  std::function<void()> before_show;
  // A close attempt that would end the showing with the result; false keeps the dialog open.
  // None given: every attempt closes.
  std::function<bool(ModalResult)> may_close;
};

class DialogWindow {
 public:
  static constexpr wchar_t ClassName[] = L"BrevadoDialog";

  // The window, hidden, owned by the thread's active window; throws when it cannot be made.
  explicit DialogWindow(const DialogForm& form);
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  HWND handle() const { return window_.get(); }

  // The controls, each with its identifier and its bounds at 96 dots per inch. A control with
  // a tab order takes the focus, and Tab visits such controls from the lowest order up.
  // One line, as wide as its caption, also when SetText changes it; bounds give its place and
  // height.
  void AddLabel(int id, const ControlBounds& bounds, std::string_view caption, bool bold = false);
  // Read-only, several lines that wrap at its width, and a vertical scroll bar only.
  void AddMemo(int id, const ControlBounds& bounds, int tab_order);
  void AddEdit(int id, const ControlBounds& bounds, std::string_view text, int tab_order);
  // Neither the default nor the cancel button: Enter presses it only while it has the focus,
  // Esc never. A press makes a close attempt that would end the showing with result.
  void AddButton(int id, const ControlBounds& bounds, std::string_view caption, ModalResult result,
                 int tab_order);
  void AddCheckBox(int id, const ControlBounds& bounds, std::string_view caption, int tab_order);
  // A drop-down list without free text, with the first item selected.
  void AddComboBox(int id, const ControlBounds& bounds, std::span<const std::string_view> items,
                   int tab_order);
  // A raised line or box.
  void AddBevel(int id, const ControlBounds& bounds);
  void AddLinkLabel(int id, const ControlBounds& bounds, const LinkText& text);

  void SetText(int id, std::string_view text);
  std::string Text(int id) const;
  void SetChecked(int id, bool checked);
  bool Checked(int id) const;
  void SetItemIndex(int id, int index);
  int ItemIndex(int id) const;
  void SetEnabled(int id, bool enabled);
  void SetVisible(int id, bool visible);
  void MoveTop(int id, int top);
  // The height of the whole window, frame and caption included.
  void SetOuterHeight(int height);

  // Disables the thread's other top-level windows, shows the dialog and runs its messages
  // until a close attempt succeeds: a button's press, or the close box, the system menu's
  // Close or Alt+F4, which end it with Cancel. Then enables those windows again and hides
  // the dialog. An exception in a handler ends the showing and leaves it.
  ModalResult ShowModal(const ModalHandlers& handlers = {});

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  HWND AddControl(const wchar_t* class_name, int id, const ControlBounds& bounds,
                  std::string_view text, DWORD style, DWORD extended_style = 0);
  HWND AddFocusable(const wchar_t* class_name, int id, const ControlBounds& bounds,
                    std::string_view text, DWORD style, DWORD extended_style, int tab_order);
  HWND Control(int id) const;
  int Scale(int pixels) const;
  void ApplyTabOrder() const;
  void PlaceOnDisplay() const;
  void RunModalLoop();
  bool IsEscapeToMemo(const MSG& message) const;
  void AttemptClose(ModalResult result);
  void PressFocusedButton() const;
  void RestoreFocus();
  void FitToCaption(HWND label) const;

  WindowClassRegistration class_;
  int dpi_;
  UniqueFont font_;
  UniqueFont bold_font_;
  std::vector<std::unique_ptr<LinkLabel>> link_labels_;
  std::map<int, ModalResult> button_results_;    // by the button's identifier
  std::vector<std::pair<int, HWND>> tab_stops_;  // with their tab order
  std::vector<HWND> memos_;  // read-only, yet white as the user expects of a list
  std::vector<HWND> labels_;

  // The showing.
  ModalResult modal_result_ = ModalResult::None;
  std::function<bool(ModalResult)> may_close_;
  HWND focus_ = nullptr;  // the control that had the focus when the dialog was last active
  std::exception_ptr handler_error_;

  UniqueWindow window_;  // last: destroyed first, while everything it uses still stands
};

}  // namespace brevado
