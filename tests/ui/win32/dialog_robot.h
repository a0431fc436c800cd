// Plays the user of a dialog from a thread of its own while the test's thread shows the
// dialog modally, and reads what the dialog shows through the window messages any program
// could send it.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace brevado::testing {

// Runs script on a thread of its own; the script is to end the showing. When it fails, or
// the dialog is still open after it, the robot asks the test's thread to quit, which ends
// the modal showing, so that the test fails instead of hanging. The destructor waits for the
// script and drops that request.
class Robot {
 public:
  explicit Robot(std::function<void()> script);
  ~Robot();
  Robot(const Robot&) = delete;
  Robot& operator=(const Robot&) = delete;

 private:
  DWORD test_thread_;
  std::thread thread_;
};

// Whether condition came true within ten seconds; asked again every few milliseconds.
bool WaitUntil(const std::function<bool()>& condition);

// A shown top-level window with this class and caption, or null when none shows in time.
HWND WaitForWindow(const wchar_t* class_name, const wchar_t* caption);
HWND WaitForDialog(const wchar_t* caption);      // one of ours, once a control has the focus
HWND WaitForMessageBox(const wchar_t* caption);  // the system's
// Whether the window was hidden or destroyed in time.
bool WaitUntilHidden(HWND window);

std::wstring TextOf(HWND window);
// Where a control stands in its dialog's client area: left, top, width, height.
using Place = std::array<int, 4>;
Place PlaceOf(HWND control);
// The control that has the keyboard focus in the thread that runs the dialog.
HWND FocusIn(HWND dialog);
// The identifiers of the controls that have the focus, from the one that has it now, with a
// press of Tab between each two; stops early when Tab moves the focus nowhere.
std::vector<int> TabWalk(HWND dialog, std::size_t stops);
// Whether the window's frame stands in the middle of the primary display.
bool IsCentredOnDisplay(HWND window);
int OuterHeight(HWND window);
// The face and height (as LOGFONT's lfHeight) and weight of a control's font.
LOGFONTW FontOf(HWND control);
// The width of the control's window text, one line, in the font the control uses.
int TextWidthOf(HWND control);
int ClientWidth(HWND window);

// Actions, posted as the user's input is: they take effect once the dialog's thread gets to
// them.
void Click(HWND button);
void PressKey(HWND control, WPARAM key);
void Answer(HWND message_box, int button);

// Points the shell's "open" of https addresses at a command that writes the address into a
// file, for as long as it lives; the command that was there before comes back after.
class ShellOpenRecorder {
 public:
  ShellOpenRecorder();
  ~ShellOpenRecorder();
  ShellOpenRecorder(const ShellOpenRecorder&) = delete;
  ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

  // The address opened, once the command has written it, and then forgotten; empty when
  // nothing came in time.
  std::wstring TakeOpened() const;

 private:
  std::wstring saved_command_;
  std::wstring file_;
};

}  // namespace brevado::testing
