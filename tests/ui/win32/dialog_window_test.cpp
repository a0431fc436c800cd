// The dialogs' window toolkit under Wine: how a modal showing treats the thread's other
// windows, and what ends it besides the user.
#include "ui/win32/dialog_window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/ui/win32/dialog_robot.h"

namespace brevado::testing {
namespace {

// The caption the robot's WaitForDialog looks for; it must equal the caption in each test's
// DialogForm, or the robot finds no dialog and the assertion on its thread fails.
constexpr wchar_t Caption[] = L"Proefvenster";
constexpr int OkButton = 100;

// A small form with one button that ends the showing with Ok.
class TestForm {
 public:
  // The button has tab order 0 and is the form's only tab stop, so RestoreFocus gives it the focus
  // when the showing starts.
  TestForm() : window_({"Proefvenster", 200, 100, "Tahoma", 11}) {
    window_.AddButton(OkButton, {8, 8, 75, 25}, "OK", ModalResult::Ok, 0);
  }
  DialogWindow& window() { return window_; }

 private:
  DialogWindow window_;
};

// A plain top-level window of the test's thread, shown, as Outlook's own windows are.
class OtherWindow {
 public:
  OtherWindow()
      : window_(CreateWindowExW(0, L"STATIC", L"Outlook", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                200, 100, nullptr, nullptr, nullptr, nullptr)) {}
  HWND get() const { return window_.get(); }

 private:
  UniqueWindow window_;
};

// Only windows that ShowModal itself disabled are enabled again: a window disabled before the
// showing stays disabled after it.
TEST(DialogWindowTest, DisablesTheThreadsOtherWindowsWhileShownAndEnablesThemAfter) {
  const OtherWindow shown;
  const OtherWindow already_disabled;
  EnableWindow(already_disabled.get(), FALSE);
  TestForm form;
  bool enabled_while_shown = true;
  {
    // The robot acts as the user from another thread while ShowModal blocks this one in its loop;
    // the braces end the robot's lifetime before the checks that read what it recorded.
    const Robot robot([&] {
      const HWND dialog = WaitForDialog(Caption);
      ASSERT_NE(dialog, nullptr);
      enabled_while_shown = IsWindowEnabled(shown.get()) != FALSE;
      Click(GetDlgItem(dialog, OkButton));
    });
    EXPECT_EQ(form.window().ShowModal(), ModalResult::Ok);
  }
  EXPECT_FALSE(enabled_while_shown);
  EXPECT_TRUE(IsWindowEnabled(shown.get()));
  EXPECT_FALSE(IsWindowEnabled(already_disabled.get()));
  // The dialog is hidden after the showing, not destroyed, so its handle stays valid.
  EXPECT_FALSE(IsWindowVisible(form.window().handle()));
}

// Controls are made in the order button (2), edit (0), label, check box (1). Tab must follow the
// orders 0, 1, 2 and skip the label, which is no tab stop.
TEST(DialogWindowTest, TabFollowsTheTabOrderRatherThanTheOrderOfMaking) {
  DialogWindow window({"Proefvenster", 300, 100, "Tahoma", 11});
  window.AddButton(101, {8, 8, 75, 25}, "Twee", ModalResult::Ok, 2);
  window.AddEdit(102, {8, 40, 75, 21}, "", 0);
  window.AddLabel(103, {100, 8, 75, 13}, "Label");
  window.AddCheckBox(104, {100, 40, 75, 17}, "Een", 1);
  std::vector<int> visited;
  const Robot robot([&] {
    const HWND dialog = WaitForDialog(Caption);
    ASSERT_NE(dialog, nullptr);
    visited = TabWalk(dialog, 4);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  });
  window.ShowModal();
  // The fourth visit is the edit again: Tab wraps from the highest order back to the lowest.
  EXPECT_EQ(visited, (std::vector<int>{102, 104, 101, 102}));
}

TEST(DialogWindowTest, AnExceptionInAHandlerEndsTheShowingAndLeavesIt) {
  const OtherWindow shown;
  TestForm form;
  const Robot robot([&] {
    const HWND dialog = WaitForDialog(Caption);
    ASSERT_NE(dialog, nullptr);
    Click(GetDlgItem(dialog, OkButton));
  });
  // The throwing may_close runs inside the window procedure; ShowModal still enables the other
  // windows and hides the dialog before the exception reaches the test.
  EXPECT_THROW(form.window().ShowModal(
                   {.before_show = {},
                    .may_close = [](ModalResult) -> bool { throw std::runtime_error("kapot"); }}),
               std::runtime_error);
  EXPECT_TRUE(IsWindowEnabled(shown.get()));
  EXPECT_FALSE(IsWindowVisible(form.window().handle()));
}

// may_close refuses every close, so only WM_QUIT can end this showing; it ends with Cancel, and
// the quit message must stay in the queue with its exit code 7.
TEST(DialogWindowTest, ARequestToQuitEndsTheShowingAsTheCloseBoxAndIsPassedOn) {
  TestForm form;
  const DWORD thread = GetCurrentThreadId();
  std::thread quit([&] {
    // Posted to the test's thread, so GetMessageW in the dialog's loop returns 0.
    if (WaitForDialog(Caption)) PostThreadMessageW(thread, WM_QUIT, 7, 0);
  });
  const ModalResult result =
      form.window().ShowModal({.before_show = {}, .may_close = [](ModalResult) { return false; }});
  quit.join();
  EXPECT_EQ(result, ModalResult::Cancel);
  MSG message{};
  // The modal loop posts the quit again; the test takes it out so it ends nothing later.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 7u);
}

TEST(LinkLabelTest, OpensOnlyAddressesAndMailLinks) {
  struct Case {
    const wchar_t* target;
    bool opens;
  };
  const Case cases[] = {
      {L"https://www.morvane.example/", true}, {L"ftp://lijsten.example/a.txt", true},
      {L"mailto:zorg@example.nl", true},       {L"C:\\Windows\\notepad.exe", false},
      {L"www.morvane.example", false},         {L"", false},
  };
  // Only targets with a scheme open; a program path, a host without a scheme and an empty string
  // do not.
  for (const Case& c : cases) EXPECT_EQ(OpensWithShell(c.target), c.opens) << c.target;
}

}  // namespace
}  // namespace brevado::testing
