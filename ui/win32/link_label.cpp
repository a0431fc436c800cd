/*
 * Draws a one-line label as three pieces side by side, the middle one in blue and in an underlined
 * copy of the form's font, and opens the target through the shell when the left button goes down
 * on that middle piece. The constructor registers the class and creates the window, passing the
 * object through the creation data. WindowProc ties the window to the object on WM_NCCREATE and
 * hands later messages to HandleMessage. Paint and the hit test use the same fonts and the same
 * left-to-right measuring, so the drawn link and the clickable area line up.
 */
#include "ui/win32/link_label.h"

#include <shellapi.h>

#include <stdexcept>

#include "core/win32/wide.h"

namespace brevado {
namespace {

constexpr COLORREF LinkColour = RGB(0, 0, 255);

// The cell height of the font. LinkArea uses it as the bottom of the clickable area, so that area
// ends at the text, not at the window's bottom.
int TextHeight(HDC dc, HFONT font) {
  const UniqueSelectedObject selected = SelectInto(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return metrics.tmHeight;
}

// Draws text at x on the top line and gives the x where the next text starts.
int DrawPiece(HDC dc, HFONT font, COLORREF colour, int x, std::wstring_view text) {
  const UniqueSelectedObject selected = SelectInto(dc, font);
  SetTextColor(dc, colour);
  TextOutW(dc, x, 0, text.data(), static_cast<int>(text.size()));
  // For example, text 40 pixels wide drawn from x 0 gives 40, where the next piece starts.
  return x + TextWidth(dc, font, text);
}

}  // namespace

bool OpensWithShell(std::wstring_view target) {
  return target.find(L"://") != std::wstring_view::npos ||
         target.find(L"mailto:") != std::wstring_view::npos;
}

LinkLabel::LinkLabel(HWND parent, int id, const RECT& bounds, const LinkText& text)
    : class_(ClassName, WindowProc, nullptr),
      text_before_(Wide(text.text_before)),
      link_text_(Wide(text.link_text)),
      target_(Wide(text.target)),
      text_after_(Wide(text.text_after)) {
  // Only the window text is the joined line; Paint draws the three stored pieces and never reads
  // it.
  const std::wstring line = text_before_ + link_text_ + text_after_;
  // Passing this lets WM_NCCREATE tie the window to the object before CreateWindowExW returns, so
  // messages sent during creation already reach HandleMessage.
  window_ =
      CreateWindowExW(0, ClassName, line.c_str(), WS_CHILD | WS_VISIBLE, bounds.left, bounds.top,
                      bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), this);
  if (!window_) throw std::runtime_error("The link label of the dialog cannot be made.");
}

LRESULT CALLBACK LinkLabel::WindowProc(HWND window, UINT message, WPARAM wparam,
                                       LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* label = static_cast<LinkLabel*>(create->lpCreateParams);
    label->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(label));
  }
  auto* label = reinterpret_cast<LinkLabel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // The object is read before the user data is cleared, so WM_NCDESTROY still reaches
  // HandleMessage, but no later message does.
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (!label) return DefWindowProcW(window, message, wparam, lparam);
  return label->HandleMessage(message, wparam, lparam);
}

LRESULT LinkLabel::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  switch (message) {
    case WM_SETFONT:
      SetFont(reinterpret_cast<HFONT>(wparam));
      if (LOWORD(lparam)) InvalidateRect(window_, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Nonzero tells the system the background is erased; Paint fills it in the same pass, which
      // avoids a flash of a second fill.
      return 1;  // painted whole by WM_PAINT
    case WM_LBUTTONDOWN: {
      // Through short, a coordinate left of or above the client area stays negative instead of
      // becoming a large positive number.
      const POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      if (OnLink(point) && OpensWithShell(target_)) {
        // The top-level window is the owner of anything the shell shows. The result of
        // ShellExecuteW is not checked.
        ShellExecuteW(GetAncestor(window_, GA_ROOT), L"open", target_.c_str(), nullptr, nullptr,
                      SW_SHOWNORMAL);
      }
      return 0;
    }
    case WM_SETCURSOR: {
      POINT point{};
      // WM_SETCURSOR carries a hit-test code, not a position, so the cursor's position is read and
      // turned into client coordinates.
      GetCursorPos(&point);
      ScreenToClient(window_, &point);
      // Off the link, DefWindowProcW sets the class cursor, the arrow the registration gives.
      if (!OnLink(point)) break;
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      return TRUE;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

void LinkLabel::SetFont(HFONT font) noexcept {
  font_ = font;
  LOGFONTW description{};
  // A copy of the form's font description with the underline set. The reset deletes the previous
  // underlined font, while font_ stays owned by the form.
  GetObjectW(font, sizeof description, &description);
  description.lfUnderline = TRUE;
  link_font_.reset(CreateFontIndirectW(&description));
}

void LinkLabel::Paint() noexcept {
  const UniquePaintDc painting = BeginPaintDc(window_);
  const HDC dc = painting.get();
  // The parent gives the brush of its background, as for any static control on it.
  const auto background = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(window_), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(window_)));
  RECT client{};
  GetClientRect(window_, &client);
  // The button-face colour is used when the parent gives no brush.
  FillRect(dc, &client, background ? background : GetSysColorBrush(COLOR_BTNFACE));
  // Transparent text leaves the fill underneath instead of painting a box behind each piece.
  SetBkMode(dc, TRANSPARENT);
  const COLORREF text_colour = GetSysColor(COLOR_WINDOWTEXT);
  int x = DrawPiece(dc, font_, text_colour, 0, text_before_);
  x = DrawPiece(dc, link_font_.get(), LinkColour, x, link_text_);
  DrawPiece(dc, font_, text_colour, x, text_after_);
}

RECT LinkLabel::LinkArea() const noexcept {
  const UniqueWindowDc dc = GetWindowDc(window_);
  // Left is the width of the plain text before the link and right adds the link's width in the
  // underlined font. With 40 and 30 pixels and a 16-pixel height, the area is {40, 0, 70, 16}.
  const int left = TextWidth(dc.get(), font_, text_before_);
  return {left, 0, left + TextWidth(dc.get(), link_font_.get(), link_text_),
          TextHeight(dc.get(), link_font_.get())};
}

bool LinkLabel::OnLink(POINT point) const noexcept {
  const RECT area = LinkArea();
  // PtInRect excludes the right and bottom edges, so in that example x 70 is off the link.
  return PtInRect(&area, point) != FALSE;
}

}  // namespace brevado
