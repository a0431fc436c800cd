/*
 * Builds a dialog window from a stored form and runs it modally. The constructor reads the
 * screen's resolution, makes the form's plain and bold fonts and creates the hidden window with
 * this object as its create parameter. The Add methods then make child controls scaled from 96
 * dots per inch and record each button's result, the tab stops, the memos and the labels.
 * ShowModal disables the thread's other windows, orders the tab stops, centres and shows the
 * window, and runs its own message loop until a close attempt sets a result. WindowProc reaches
 * this object through the window's user data and keeps any exception for the loop to raise again.
 */
#include "ui/win32/dialog_window.h"

#include <algorithm>
#include <stdexcept>

#include "core/scope_exit.h"
#include "core/win32/wide.h"
#include "ui/win32/other_windows_disabled.h"

namespace brevado {
namespace {

// No sizing frame and no minimise or maximise box; AdjustWindowRectEx is given the same style, so
// the outer size fits the asked client size.
constexpr DWORD FormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// Falls back to 96 when the resolution cannot be read, which makes Scale return its argument
// unchanged.
int SystemDpi() {
  const UniqueWindowDc screen = GetWindowDc(nullptr);
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? dpi : DesignPixelsPerInch;
}

UniqueFont MakeFont(std::string_view face, int height, LONG weight) {
  LOGFONTW description{};
  // A negative height asks for the character height rather than the cell height.
  description.lfHeight = -height;
  description.lfWeight = weight;
  description.lfCharSet = DEFAULT_CHARSET;
  // Cut to LF_FACESIZE - 1 characters, so the value-initialised last character stays the
  // terminator.
  const std::wstring name = Wide(face).substr(0, LF_FACESIZE - 1);
  std::ranges::copy(name, description.lfFaceName);
  UniqueFont font(CreateFontIndirectW(&description));
  if (!font) throw std::runtime_error("The font of the dialog cannot be made.");
  return font;
}

std::wstring WindowText(HWND window) {
  // One more character for the terminator; the string is then cut to the count GetWindowTextW
  // copied. For "OK": length 2, a buffer of 3, a result of size 2.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

// dpi_ is declared before the fonts, so Scale already has the resolution when the fonts are made.
DialogWindow::DialogWindow(const DialogForm& form)
    : class_(ClassName, WindowProc, reinterpret_cast<HBRUSH>(INT_PTR{COLOR_BTNFACE + 1})),
      dpi_(SystemDpi()),
      font_(MakeFont(form.font_face, Scale(form.font_height), FW_NORMAL)),
      bold_font_(MakeFont(form.font_face, Scale(form.font_height), FW_BOLD)) {
  // At 120 dots per inch a 200 by 100 client area becomes 250 by 125, before the frame and caption
  // are added.
  RECT outer{0, 0, Scale(form.client_width), Scale(form.client_height)};
  AdjustWindowRectEx(&outer, FormStyle, FALSE, 0);
  // Made at 0,0 and hidden; ShowModal centres it. Passing this lets WM_NCCREATE store the pointer
  // before any other handling.
  window_.reset(CreateWindowExW(0, ClassName, Wide(form.caption).c_str(), FormStyle, 0, 0,
                                outer.right - outer.left, outer.bottom - outer.top,
                                GetActiveWindow(), nullptr, ThisModule(), this));
  if (!window_) throw std::runtime_error("The window of the dialog cannot be made.");
}

// MulDiv rounds: at 144 dots per inch, 75 gives 112.5, which becomes 113.
int DialogWindow::Scale(int pixels) const { return MulDiv(pixels, dpi_, DesignPixelsPerInch); }

HWND DialogWindow::Control(int id) const {
  const HWND control = GetDlgItem(window_.get(), id);
  // Every getter and setter goes through here, so an identifier that no Add method made throws
  // rather than acting on a null handle.
  if (!control) throw std::logic_error("The dialog has no control " + std::to_string(id) + ".");
  return control;
}

HWND DialogWindow::AddControl(const wchar_t* class_name, int id, const ControlBounds& bounds,
                              std::string_view text, DWORD style, DWORD extended_style) {
  // For a child window the menu parameter is its identifier, which is what lets GetDlgItem find
  // it.
  const HWND control = CreateWindowExW(
      extended_style, class_name, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style,
      Scale(bounds.left), Scale(bounds.top), Scale(bounds.width), Scale(bounds.height),
      window_.get(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
  if (!control) throw std::runtime_error("A control of the dialog cannot be made.");
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return control;
}

HWND DialogWindow::AddFocusable(const wchar_t* class_name, int id, const ControlBounds& bounds,
                                std::string_view text, DWORD style, DWORD extended_style,
                                int tab_order) {
  // Each control a group of its own: the arrow keys do not move the focus between them.
  const HWND control =
      AddControl(class_name, id, bounds, text, style | WS_TABSTOP | WS_GROUP, extended_style);
  // ApplyTabOrder sorts these pairs; controls with equal orders keep the order in which they were
  // added.
  tab_stops_.emplace_back(tab_order, control);
  return control;
}

void DialogWindow::AddLabel(int id, const ControlBounds& bounds, std::string_view caption,
                            bool bold) {
  const HWND label = AddControl(L"STATIC", id, bounds, caption, SS_LEFTNOWORDWRAP | SS_NOPREFIX);
  // Replaces the plain font before FitToCaption measures, so the width is that of the bold
  // caption.
  if (bold) SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(bold_font_.get()), FALSE);
  labels_.push_back(label);
  FitToCaption(label);
}

// A label is as wide as its caption in its font, whatever width the form stored: the stored
// widths are those of the plain captions in the font of the machine the form was made on.
void DialogWindow::FitToCaption(HWND label) const {
  const UniqueWindowDc dc = GetWindowDc(label);
  // Only the width is changed; the height comes from the current rectangle and the place stays.
  const int width = TextWidth(
      dc.get(), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), WindowText(label));
  RECT bounds{};
  GetWindowRect(label, &bounds);
  SetWindowPos(label, nullptr, 0, 0, width, bounds.bottom - bounds.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogWindow::AddMemo(int id, const ControlBounds& bounds, int tab_order) {
  // Listed in memos_ so that Esc in them is dropped and WM_CTLCOLORSTATIC paints them white.
  memos_.push_back(AddFocusable(L"EDIT", id, bounds, "",
                                ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL,
                                WS_EX_CLIENTEDGE, tab_order));
}

void DialogWindow::AddEdit(int id, const ControlBounds& bounds, std::string_view text,
                           int tab_order) {
  const HWND edit =
      AddFocusable(L"EDIT", id, bounds, "", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, tab_order);
  // A limit of 0 sets the largest limit an edit allows.
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);  // as long as the user likes
  SetText(id, text);
}

void DialogWindow::AddButton(int id, const ControlBounds& bounds, std::string_view caption,
                             ModalResult result, int tab_order) {
  AddFocusable(L"BUTTON", id, bounds, caption, BS_PUSHBUTTON, 0, tab_order);
  // Adding the same identifier again replaces the button's result.
  button_results_[id] = result;
}

void DialogWindow::AddCheckBox(int id, const ControlBounds& bounds, std::string_view caption,
                               int tab_order) {
  AddFocusable(L"BUTTON", id, bounds, caption, BS_AUTOCHECKBOX, 0, tab_order);
}

void DialogWindow::AddComboBox(int id, const ControlBounds& bounds,
                               std::span<const std::string_view> items, int tab_order) {
  // A combo box's height is that of its field and its opened list together.
  ControlBounds with_list = bounds;
  // A field 21 high with three items asks for 84: the field and three rows of the list.
  with_list.height = bounds.height * (static_cast<int>(items.size()) + 1);
  const HWND combo_box =
      AddFocusable(L"COMBOBOX", id, with_list, "", CBS_DROPDOWNLIST | WS_VSCROLL, 0, tab_order);
  for (std::string_view item : items) {
    SendMessageW(combo_box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  }
  // With no items nothing is selected, and ItemIndex then gives CB_ERR, -1.
  SetItemIndex(id, 0);
}

void DialogWindow::AddBevel(int id, const ControlBounds& bounds) {
  // Owner-drawn, so HandleMessage draws it on WM_DRAWITEM.
  AddControl(L"STATIC", id, bounds, "", SS_OWNERDRAW);
}

void DialogWindow::AddLinkLabel(int id, const ControlBounds& bounds, const LinkText& text) {
  // The right and bottom edges are scaled rather than the width and height, giving the rectangle
  // that LinkLabel takes.
  const RECT scaled{Scale(bounds.left), Scale(bounds.top), Scale(bounds.left + bounds.width),
                    Scale(bounds.top + bounds.height)};
  link_labels_.push_back(std::make_unique<LinkLabel>(window_.get(), id, scaled, text));
  SendMessageW(link_labels_.back()->handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()),
               FALSE);
}

void DialogWindow::SetText(int id, std::string_view text) {
  const HWND control = Control(id);
  SetWindowTextW(control, Wide(text).c_str());
  // Only a label is refitted; the width of any other control stays as it was made.
  if (std::ranges::find(labels_, control) != labels_.end()) FitToCaption(control);
}

std::string DialogWindow::Text(int id) const { return Narrow(WindowText(Control(id))); }

void DialogWindow::SetChecked(int id, bool checked) {
  SendMessageW(Control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool DialogWindow::Checked(int id) const {
  return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DialogWindow::SetItemIndex(int id, int index) {
  SendMessageW(Control(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int DialogWindow::ItemIndex(int id) const {
  return static_cast<int>(SendMessageW(Control(id), CB_GETCURSEL, 0, 0));
}

void DialogWindow::SetEnabled(int id, bool enabled) { EnableWindow(Control(id), enabled); }

void DialogWindow::SetVisible(int id, bool visible) {
  ShowWindow(Control(id), visible ? SW_SHOWNA : SW_HIDE);
}

void DialogWindow::MoveTop(int id, int top) {
  const HWND control = Control(id);
  RECT bounds{};
  GetWindowRect(control, &bounds);
  // Only the top-left corner is mapped into client coordinates; the left stays and only the top
  // becomes Scale(top).
  MapWindowPoints(nullptr, window_.get(), reinterpret_cast<POINT*>(&bounds), 1);
  SetWindowPos(control, nullptr, bounds.left, Scale(top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogWindow::SetOuterHeight(int height) {
  RECT outer{};
  GetWindowRect(window_.get(), &outer);
  // Only the height changes: it is scaled, and the current outer width is kept.
  SetWindowPos(window_.get(), nullptr, 0, 0, outer.right - outer.left, Scale(height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ModalResult DialogWindow::ShowModal(const ModalHandlers& handlers) {
  // Reset, so a second showing of the same window runs its loop again.
  modal_result_ = ModalResult::None;
  may_close_ = handlers.may_close;
  // Declared before disabled, so it runs after it, and also when the loop throws.
  const ScopeExit hidden([this] { ShowWindow(window_.get(), SW_HIDE); });
  // Enabled again before the dialog hides, so that one of these windows, not some other
  // program's, becomes active when it goes.
  const OtherWindowsDisabled disabled(window_.get());
  if (handlers.before_show) handlers.before_show();
  // Applied at each showing, after before_show, which may still change the controls.
  ApplyTabOrder();
  PlaceOnDisplay();
  ShowWindow(window_.get(), SW_SHOWNORMAL);
  SetForegroundWindow(window_.get());
  // Gives the focus back to the control that last had it, or else to the first tab stop.
  RestoreFocus();
  RunModalLoop();
  return modal_result_;
}

// Tab visits the controls in the order of the window's children.
void DialogWindow::ApplyTabOrder() const {
  std::vector<std::pair<int, HWND>> ordered = tab_stops_;
  std::ranges::stable_sort(ordered, {}, &std::pair<int, HWND>::first);
  // Each control goes just below the one before, so the lowest order becomes the first child, and
  // the tab walk follows the order of the children.
  HWND previous = HWND_TOP;
  for (const auto& [order, control] : ordered) {
    SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control;
  }
}

void DialogWindow::PlaceOnDisplay() const {
  RECT outer{};
  GetWindowRect(window_.get(), &outer);
  const Display display{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                        GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
  // A 1920 by 1080 display and a 300 by 200 window give 810, 440.
  const Position place =
      CentredOnDisplay(display, outer.right - outer.left, outer.bottom - outer.top);
  SetWindowPos(window_.get(), nullptr, place.left, place.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogWindow::RunModalLoop() {
  MSG message{};
  // Only AttemptClose, reached while a message is dispatched, or the quit branch below ends the
  // loop.
  while (modal_result_ == ModalResult::None) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) throw std::runtime_error("The dialog's messages cannot be read.");
    if (got == 0) {
      // The thread is asked to end: the dialog ends as by its close box, and the request
      // goes on to the loop that the thread's owner runs.
      PostQuitMessage(static_cast<int>(message.wParam));
      modal_result_ = ModalResult::Cancel;
      return;
    }
    // Dropped before IsDialogMessageW could turn it into a close.
    if (IsEscapeToMemo(message)) continue;
    // IsDialogMessageW handles Tab and turns Enter into WM_COMMAND with IDOK; other messages are
    // translated and dispatched as usual.
    if (!IsDialogMessageW(window_.get(), &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Checked after each message and cleared by the exchange, so a later showing does not raise
    // the same exception again.
    if (handler_error_) std::rethrow_exception(std::exchange(handler_error_, nullptr));
  }
}

// A multi-line edit in a dialog closes the dialog on Esc, but no key but Alt+F4 closes ours.
bool DialogWindow::IsEscapeToMemo(const MSG& message) const {
  return message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE &&
         std::ranges::find(memos_, message.hwnd) != memos_.end();
}

void DialogWindow::AttemptClose(ModalResult result) {
  // A refusal leaves the result at None, and the loop goes on.
  if (!may_close_ || may_close_(result)) modal_result_ = result;
}

void DialogWindow::PressFocusedButton() const {
  const HWND focus = GetFocus();
  // Only our buttons are pressed; with the focus on an edit or a check box, Enter does nothing.
  // BM_CLICK comes back as BN_CLICKED and makes the close attempt.
  if (focus && IsChild(window_.get(), focus) && button_results_.contains(GetDlgCtrlID(focus))) {
    SendMessageW(focus, BM_CLICK, 0, 0);
  }
}

void DialogWindow::RestoreFocus() {
  // A remembered control that has since been disabled or hidden is replaced by the first tab stop;
  // with no tab stops nothing gets the focus.
  if (!focus_ || !IsWindowEnabled(focus_) || !IsWindowVisible(focus_)) {
    focus_ = GetNextDlgTabItem(window_.get(), nullptr, FALSE);
  }
  if (focus_) SetFocus(focus_);
}

LRESULT CALLBACK DialogWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Any message sent before this one finds no pointer and goes to DefWindowProcW.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* dialog = reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // The pointer is read before it is cleared, so WM_NCDESTROY still reaches HandleMessage.
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (!dialog) return DefWindowProcW(window, message, wparam, lparam);
  // An exception must not cross the system's code that called in: it is kept, and the modal
  // loop raises it again.
  try {
    return dialog->HandleMessage(window, message, wparam, lparam);
  } catch (...) {
    dialog->handler_error_ = std::current_exception();
    return 0;
  }
}

LRESULT DialogWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id == IDOK) {
        PressFocusedButton();  // Enter, which a dialog without a default button passes on
      } else if (HIWORD(wparam) == BN_CLICKED && button_results_.contains(id)) {
        AttemptClose(button_results_.at(id));
      }
      return 0;
    }
    case WM_CLOSE:  // the close box, the system menu's Close and Alt+F4
      AttemptClose(ModalResult::Cancel);
      return 0;
    case WM_ACTIVATE:
      // The focus is remembered on deactivation and given back on activation, so switching away
      // and back keeps the same control focused.
      if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) focus_ = focus;
      } else {
        RestoreFocus();
      }
      return 0;
    case WM_NEXTDLGCTL: {  // a multi-line edit passes Tab on this way
      // A nonzero LOWORD(lparam) means wparam is the control itself; otherwise a nonzero wparam
      // asks for the previous control.
      const HWND next = LOWORD(lparam) ? reinterpret_cast<HWND>(wparam)
                                       : GetNextDlgTabItem(window, GetFocus(), wparam != 0);
      if (next) SetFocus(next);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      if (std::ranges::find(memos_, reinterpret_cast<HWND>(lparam)) != memos_.end()) {
        const auto dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        // A system colour brush, which the caller does not delete.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_DRAWITEM: {  // the bevels, the only controls drawn here
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      // Copied, because DrawEdge takes a writable rectangle.
      RECT bounds = item->rcItem;
      DrawEdge(item->hDC, &bounds, BDR_RAISEDINNER, BF_RECT);
      // TRUE tells the system the item has been drawn.
      return TRUE;
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace brevado
