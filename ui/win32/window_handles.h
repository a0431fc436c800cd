// Owners of the window and GDI handles that the dialogs make, on the one owner template; and
// the window class a dialog's windows are made of.
#pragma once

#include <windows.h>

#include <string_view>

#include "core/win32/unique_any.h"

namespace brevado {

using UniqueWindow = UniqueHandleOf<HWND, &DestroyWindow>;
using UniqueFont = UniqueHandleOf<HFONT, &DeleteObject>;
using UniqueBitmap = UniqueHandleOf<HBITMAP, &DeleteObject>;
using UniqueBrush = UniqueHandleOf<HBRUSH, &DeleteObject>;
using UniquePen = UniqueHandleOf<HPEN, &DeleteObject>;
using UniqueMemoryDc = UniqueHandleOf<HDC, &DeleteDC>;

// A window's device context, released to its window. The handle passes as its HDC.
struct WindowDcTraits {
  struct Handle {
    HWND window = nullptr;
    HDC dc = nullptr;
    operator HDC() const noexcept { return dc; }
  };
  static Handle Invalid() noexcept { return {}; }
  static bool IsValid(const Handle& handle) noexcept { return handle.dc != nullptr; }
  static void Close(const Handle& handle) noexcept { ReleaseDC(handle.window, handle.dc); }
};
using UniqueWindowDc = UniqueAny<WindowDcTraits>;
// null: the screen's.
UniqueWindowDc GetWindowDc(HWND window);

// The painting of a window between BeginPaint and EndPaint. The handle passes as its HDC.
struct PaintDcTraits {
  struct Handle {
    HWND window = nullptr;
    PAINTSTRUCT paint{};
    operator HDC() const noexcept { return paint.hdc; }
  };
  static Handle Invalid() noexcept { return {}; }
  static bool IsValid(const Handle& handle) noexcept { return handle.paint.hdc != nullptr; }
  static void Close(const Handle& handle) noexcept { EndPaint(handle.window, &handle.paint); }
};
using UniquePaintDc = UniqueAny<PaintDcTraits>;
UniquePaintDc BeginPaintDc(HWND window);

// An object selected into a device context, the one it replaced selected again at the end.
struct SelectedObjectTraits {
  struct Handle {
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
  };
  static Handle Invalid() noexcept { return {}; }
  // A failed selection of anything but a region gives null.
  static bool IsValid(const Handle& handle) noexcept { return handle.previous != nullptr; }
  static void Close(const Handle& handle) noexcept { SelectObject(handle.dc, handle.previous); }
};
using UniqueSelectedObject = UniqueAny<SelectedObjectTraits>;
[[nodiscard]] UniqueSelectedObject SelectInto(HDC dc, HGDIOBJ object);

// The width in pixels of one line of text drawn in font on dc.
int TextWidth(HDC dc, HFONT font, std::wstring_view text);

// The module whose code this is (the add-in's DLL, or a test's executable): window classes
// are registered for it.
HINSTANCE ThisModule();

// A window class of this module, kept registered while an owner of it lives. Every owner
// registers it, or finds it registered, and unregisters it when it goes; that succeeds only
// once no window of the class is left, so the last owner takes it away, before the DLL that
// holds its window procedure can be unloaded.
class WindowClassRegistration {
 public:
  // background: a system colour's index plus one, or null for none. Throws when the class
  // can be neither registered nor found registered.
  WindowClassRegistration(const wchar_t* name, WNDPROC procedure, HBRUSH background);
  ~WindowClassRegistration();
  WindowClassRegistration(const WindowClassRegistration&) = delete;
  WindowClassRegistration& operator=(const WindowClassRegistration&) = delete;

 private:
  const wchar_t* name_;
};

}  // namespace brevado
