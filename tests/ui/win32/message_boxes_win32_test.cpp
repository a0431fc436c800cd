// The message-box port on real windows, in the test's X display: a thread answers each box
// as a user would.
#include "ui/win32/message_boxes_win32.h"

#include <windows.h>
#undef MessageBox  // windows.h's macro would rename the port's member

#include <gtest/gtest.h>

#include "tests/ui/win32/dialog_robot.h"
#include "ui/win32/window_handles.h"

namespace brevado::testing {
namespace {

// A plain top-level window of the test's thread, shown and active.
class ActiveWindow {
 public:
  ActiveWindow() {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"BrevadoMessageBoxOwner";
    RegisterClassW(&window_class);
    window_.reset(CreateWindowExW(0, window_class.lpszClassName, L"Owner", WS_OVERLAPPEDWINDOW, 0,
                                  0, 200, 100, nullptr, nullptr, window_class.hInstance, nullptr));
    ShowWindow(window_.get(), SW_SHOW);
    SetActiveWindow(window_.get());
  }

  HWND get() const { return window_.get(); }

 private:
  UniqueWindow window_;
};

// What the box with the caption showed and who owned it, read on the robot's thread before
// it presses button.
struct SeenBox {
  std::wstring text;
  HWND owner = nullptr;
};

SeenBox AnswerMessageBox(const wchar_t* caption, int button) {
  constexpr int MessageTextId = 0xFFFF;
  const HWND box = WaitForMessageBox(caption);
  if (box == nullptr) {
    ADD_FAILURE() << "no message box";
    return {};
  }
  SeenBox seen{TextOf(GetDlgItem(box, MessageTextId)), GetWindow(box, GW_OWNER)};
  Answer(box, button);
  return seen;
}

TEST(WindowsMessageBoxesTest, ShowsTheTextOwnedByTheActiveWindowAndGivesTheButtonPressed) {
  const ActiveWindow window;
  ASSERT_EQ(GetActiveWindow(), window.get());
  SeenBox seen;
  {
    const Robot user([&] { seen = AnswerMessageBox(L"Geen ontvangers", IDNO); });
    EXPECT_EQ(WindowsMessageBoxes().MessageBox(
                  "Het bericht dient ten minste één ontvanger hebben.\n\rRegel twee",
                  "Geen ontvangers", mb::YesNo | mb::IconWarning),
              mb::IdNo);
  }
  EXPECT_EQ(seen.text,
            L"Het bericht dient ten minste \u00e9\u00e9n ontvanger hebben.\n\rRegel twee");
  EXPECT_EQ(seen.owner, window.get());
}

TEST(WindowsMessageBoxesTest, WithoutAnActiveWindowHasNoOwner) {
  ASSERT_EQ(GetActiveWindow(), nullptr);
  SeenBox seen;
  {
    const Robot user([&] { seen = AnswerMessageBox(L"Fout", IDOK); });
    EXPECT_EQ(WindowsMessageBoxes().MessageBox("Tekst", "Fout", mb::Ok | mb::IconError), mb::IdOk);
  }
  EXPECT_EQ(seen.text, L"Tekst");
  EXPECT_EQ(seen.owner, nullptr);
}

}  // namespace
}  // namespace brevado::testing
