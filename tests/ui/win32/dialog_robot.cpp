/*
 * Helpers for the Win32 dialog tests. A Robot runs a script on a second thread while the test's
 * thread shows a dialog modally; the script finds windows by polling with WaitUntil, reads them
 * with the query helpers and acts by posting messages, so each action lands only when the dialog's
 * own thread gets to it. ShellOpenRecorder swaps the machine's https open command for one that
 * echoes the address into a temporary file, so a test can see which address a dialog opened.
 */
#include "tests/ui/win32/dialog_robot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/win32/registry_keys.h"
#include "ui/win32/dialog_window.h"

namespace brevado::testing {
namespace {

// Every wait gives up after this; a test that hangs is thus turned into a failure within ten
// seconds of each wait.
constexpr auto Patience = std::chrono::seconds(10);
constexpr DWORD PollMilliseconds = 5;
// Windows reads the classes of the machine and the user merged, Wine the machine's alone:
// the command goes into the machine's.
constexpr wchar_t HttpsOpenCommand[] = L"Software\\Classes\\https\\shell\\open\\command";

std::wstring TempFileName() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, folder);
  wchar_t name[MAX_PATH + 1] = {};
  // A unique value of 0 makes Windows pick an unused name and create the file.
  GetTempFileNameW(folder, L"brv", 0, name);
  DeleteFileW(name);  // it shows up once the command has written it
  return name;
}

std::wstring ReadAll(const std::wstring& path) {
  // Sharing write access lets the file be read while the command may still be writing it; a file
  // not yet there reads as empty.
  const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return {};
  char buffer[4096];
  DWORD read = 0;
  ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr);
  // Each byte is widened to one wchar_t, so only ASCII text comes back intact; at most 4096 bytes
  // are read.
  return std::wstring(buffer, buffer + read);  // the addresses are ASCII
}

// Whether the thread shows a dialog of ours.
bool ShowsDialog(DWORD thread) {
  bool shows = false;
  EnumThreadWindows(
      thread,
      [](HWND window, LPARAM found) -> BOOL {
        wchar_t class_name[64] = {};
        GetClassNameW(window, class_name, 64);
        // Only a visible window of the dialog's class counts, so a dialog that is hidden but not
        // yet destroyed counts as closed.
        if (IsWindowVisible(window) && std::wstring_view(class_name) == DialogWindow::ClassName) {
          *reinterpret_cast<bool*>(found) = true;
        }
        // Returning TRUE keeps the enumeration going over all of the thread's windows.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shows));
  return shows;
}

}  // namespace

Robot::Robot(std::function<void()> script)
    : test_thread_(GetCurrentThreadId()), thread_([this, script = std::move(script)] {
        script();
        // The check for a dialog still open is skipped once a failure is known, since the quit
        // request below ends the showing anyway.
        if (!::testing::Test::HasFailure() &&
            !WaitUntil([&] { return !ShowsDialog(test_thread_); })) {
          ADD_FAILURE() << "the dialog is still open after the script";
        }
        // WM_QUIT ends the modal loop on the test's thread, so a failed script lets the test fail
        // instead of leaving the dialog up for ever.
        if (::testing::Test::HasFailure()) PostThreadMessageW(test_thread_, WM_QUIT, 0, 0);
      }) {}

Robot::~Robot() {
  thread_.join();
  MSG message;
  // Drops a WM_QUIT that the script's thread posted and the modal loop did not consume, so that it
  // cannot end a later test's message loop.
  while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  // The condition is asked at least once, so a condition already true returns at once, even with
  // no time left.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(PollMilliseconds);
  }
  return true;
}

HWND WaitForWindow(const wchar_t* class_name, const wchar_t* caption) {
  HWND window = nullptr;
  WaitUntil([&] {
    window = FindWindowW(class_name, caption);
    return window && IsWindowVisible(window);
  });
  // WaitUntil's result is not used; the window is checked again, so one that was found but is not
  // visible at the deadline gives null.
  return window && IsWindowVisible(window) ? window : nullptr;
}

// Ready for the user once a control has the focus.
HWND WaitForDialog(const wchar_t* caption) {
  const HWND dialog = WaitForWindow(DialogWindow::ClassName, caption);
  if (!dialog || !WaitUntil([&] { return IsChild(dialog, FocusIn(dialog)); })) return nullptr;
  return dialog;
}

// #32770 is the system's predefined dialog class, which message boxes use.
HWND WaitForMessageBox(const wchar_t* caption) { return WaitForWindow(L"#32770", caption); }

bool WaitUntilHidden(HWND window) {
  return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

std::wstring TextOf(HWND window) {
  std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return std::wstring(text.data(), static_cast<std::size_t>(length));
}

Place PlaceOf(HWND control) {
  RECT bounds{};
  GetWindowRect(control, &bounds);
  // A RECT is two POINTs, so this maps both corners from screen to the parent's client coordinates
  // in one call.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

HWND FocusIn(HWND dialog) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // GetFocus answers only for the calling thread's queue; asking through the dialog's own thread
  // finds its focus from the robot's thread.
  GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
  return info.hwndFocus;
}

// With stops 3, the first id is recorded, Tab is pressed, the second is recorded, Tab again, the
// third is recorded, and the walk ends without a third press.
std::vector<int> TabWalk(HWND dialog, std::size_t stops) {
  std::vector<int> visited;
  while (true) {
    const HWND focus = FocusIn(dialog);
    visited.push_back(GetDlgCtrlID(focus));
    if (visited.size() == stops) break;
    PressKey(focus, VK_TAB);
    // The next id is recorded only once the focus has moved away from the control that had it.
    if (!WaitUntil([&] { return FocusIn(dialog) != focus; })) break;
  }
  return visited;
}

bool IsCentredOnDisplay(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  // Integer division, as the layout does: a 436-pixel-wide frame on a 1920-pixel display must
  // start at (1920 - 436) / 2 = 742.
  return outer.left == (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2 &&
         outer.top == (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2;
}

int OuterHeight(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return outer.bottom - outer.top;
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

int TextWidthOf(HWND control) {
  const std::wstring text = TextOf(control);
  // The control's own font is selected into the DC, since the DC's default font would measure
  // other widths.
  const UniqueWindowDc dc = GetWindowDc(control);
  const UniqueSelectedObject font =
      SelectInto(dc.get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}

int ClientWidth(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  // A client rectangle always starts at 0,0, so its right edge is the width.
  return client.right;
}

void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void PressKey(HWND control, WPARAM key) {
  PostMessageW(control, WM_KEYDOWN, key, 1);
  // Key up sets bit 30 (the key was down) and bit 31 (it is being released), with a repeat count
  // of 1 in both messages.
  PostMessageW(control, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

void Answer(HWND message_box, int button) {
  // A WM_COMMAND carrying a button's id closes the message box as if that button were clicked, and
  // the box returns that id.
  PostMessageW(message_box, WM_COMMAND, static_cast<WPARAM>(button), 0);
}

ShellOpenRecorder::ShellOpenRecorder() : file_(TempFileName()) {
  const UniqueKey key = CreateRegistryKey(HKEY_LOCAL_MACHINE, HttpsOpenCommand, KEY_ALL_ACCESS);
  EXPECT_TRUE(key);
  wchar_t saved[1024] = {};
  // Leaves room for a terminator, since the value read need not end with one; the buffer starts
  // zeroed.
  DWORD size = sizeof saved - sizeof(wchar_t);
  if (RegQueryValueExW(key.get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(saved),
                       &size) == ERROR_SUCCESS) {
    saved_command_ = saved;
  }
  // The shell puts the opened address in place of %1, and echo ends the line with CR LF, which
  // TakeOpened waits for.
  const std::wstring command = L"C:\\windows\\system32\\cmd.exe /c echo %1>\"" + file_ + L"\"";
  EXPECT_TRUE(WriteRegistryString(key.get(), nullptr, command));
}

ShellOpenRecorder::~ShellOpenRecorder() {
  if (const UniqueKey key = OpenRegistryKey(HKEY_LOCAL_MACHINE, HttpsOpenCommand, KEY_SET_VALUE)) {
    // When no command was there before, this writes an empty one rather than removing the value.
    WriteRegistryString(key.get(), nullptr, saved_command_);
  }
  DeleteFileW(file_.c_str());
}

std::wstring ShellOpenRecorder::TakeOpened() const {
  std::wstring written;
  // Complete once the line has its end.
  WaitUntil([&] {
    written = ReadAll(file_);
    return written.ends_with(L"\r\n");
  });
  // Deleting the file makes the next TakeOpened wait for a new address instead of reading this one
  // again.
  DeleteFileW(file_.c_str());
  // Text without its line end, or no text at all, by the deadline gives an empty string.
  return written.ends_with(L"\r\n") ? written.substr(0, written.size() - 2) : std::wstring();
}

}  // namespace brevado::testing
