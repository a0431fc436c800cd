// Owners of the window and GDI handles that the dialogs make: each frees its handle once,
// however the code that made it is left.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace brevado {

struct WindowDestroyer {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

// A window's device context, released when it goes.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Selects an object into a device context for as long as it lives.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() { SelectObject(dc_, previous_); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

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
