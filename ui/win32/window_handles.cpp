/*
 * Functions that return owners of window and GDI handles, so each handle is released, ended or
 * deselected when its owner goes. Also registers and unregisters window classes for this module.
 */
#include "ui/win32/window_handles.h"

#include <stdexcept>

// The linker places this symbol at the module's base address, and that address is the module's
// HINSTANCE.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace brevado {

UniqueWindowDc GetWindowDc(HWND window) { return UniqueWindowDc({window, GetDC(window)}); }

UniquePaintDc BeginPaintDc(HWND window) {
  UniquePaintDc painting;
  PaintDcTraits::Handle* handle = painting.put();
  handle->window = window;
  // If BeginPaint fails, hdc stays null, so the owner counts as invalid and EndPaint is not
  // called.
  BeginPaint(window, &handle->paint);
  return painting;
}

UniqueSelectedObject SelectInto(HDC dc, HGDIOBJ object) {
  return UniqueSelectedObject({dc, SelectObject(dc, object)});
}

int TextWidth(HDC dc, HFONT font, std::wstring_view text) {
  const UniqueSelectedObject selected = SelectInto(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

HINSTANCE ThisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

WindowClassRegistration::WindowClassRegistration(const wchar_t* name, WNDPROC procedure,
                                                 HBRUSH background)
    : name_(name) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = ThisModule();
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = background;
  window_class.lpszClassName = name;
  // An existing class is accepted, so several owners can share one registration.
  if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw std::runtime_error("The window class of the dialog cannot be registered.");
  }
}

// Unregistering fails while windows of the class remain. The failure is ignored.
WindowClassRegistration::~WindowClassRegistration() { UnregisterClassW(name_, ThisModule()); }

}  // namespace brevado
