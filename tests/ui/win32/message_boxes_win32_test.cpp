// The message-box port on real windows, in the test's X display: a thread answers each box
// as a user would.
#include "ui/win32/message_boxes_win32.h"

#include <windows.h>
#undef MessageBox  // windows.h's macro would rename the port's member

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/ui/win32/dialog_robot.h"
#include "ui/win32/window_handles.h"

namespace brevado::testing {
namespace {

// A plain top-level window of the test's thread, shown as Outlook's windows are; activated
// when asked.
class TopLevelWindow {
 public:
  TopLevelWindow(const wchar_t* title, bool activate) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"BrevadoMessageBoxOwner";
    RegisterClassW(&window_class);
    window_.reset(CreateWindowExW(0, window_class.lpszClassName, title, WS_OVERLAPPEDWINDOW, 0, 0,
                                  200, 100, nullptr, nullptr, window_class.hInstance, nullptr));
    ShowWindow(window_.get(), activate ? SW_SHOW : SW_SHOWNA);
    if (activate) SetActiveWindow(window_.get());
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
  const TopLevelWindow window(L"Owner", true);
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

// One way a user ends a box.
struct Ending {
  const char* name;
  unsigned flags;
  std::function<void(HWND box)> end;
  int result;  // 0: whatever the system gives (Wine gives IDCANCEL for a closed OK box)
  friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

class ModalityTest : public ::testing::TestWithParam<Ending> {};

// Outlook's windows: the compose window the user works in, the explorer behind it, and a
// window that something else has disabled.
TEST_P(ModalityTest, DisablesEveryWindowOfTheThreadWhileTheBoxStandsAndEnablesThemAfter) {
  const Ending& ending = GetParam();
  const TopLevelWindow explorer(L"Postvak IN", true);
  const TopLevelWindow already_disabled(L"Uitgeschakeld", false);
  EnableWindow(already_disabled.get(), FALSE);
  const TopLevelWindow compose(L"Opstellen", true);
  ASSERT_EQ(GetActiveWindow(), compose.get());

  bool compose_enabled = true;
  bool explorer_enabled = true;
  HWND owner = nullptr;
  {
    const Robot user([&] {
      const HWND box = WaitForMessageBox(L"Vraag");
      ASSERT_NE(box, nullptr);
      compose_enabled = IsWindowEnabled(compose.get()) != FALSE;
      explorer_enabled = IsWindowEnabled(explorer.get()) != FALSE;
      owner = GetWindow(box, GW_OWNER);
      ending.end(box);
    });
    const int result = WindowsMessageBoxes().MessageBox("Doorgaan?", "Vraag", ending.flags);
    if (ending.result != 0) {
      EXPECT_EQ(result, ending.result);
    }
  }
  EXPECT_EQ(owner, compose.get());
  EXPECT_FALSE(compose_enabled);
  EXPECT_FALSE(explorer_enabled);
  EXPECT_TRUE(IsWindowEnabled(compose.get()));
  EXPECT_TRUE(IsWindowEnabled(explorer.get()));
  EXPECT_FALSE(IsWindowEnabled(already_disabled.get()));
  EXPECT_EQ(GetActiveWindow(), compose.get()) << "the owner takes the activation back";
}

// A Yes/No box has no way to be closed on Windows but its buttons.
INSTANTIATE_TEST_SUITE_P(
    Endings, ModalityTest,
    ::testing::Values(Ending{"YesNoAnsweredNo", mb::YesNo | mb::IconQuestion,
                             [](HWND box) { Answer(box, IDNO); }, mb::IdNo},
                      Ending{"OkClosedByItsCloseBox", mb::Ok | mb::IconWarning,
                             [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }, 0},
                      Ending{"OkCancelClosedByEsc", mb::OkCancel | mb::IconQuestion,
                             [](HWND box) { PressKey(box, VK_ESCAPE); }, mb::IdCancel}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(WindowsMessageBoxesTest, WithoutAnActiveWindowDisablesAllOfTheThreadsWindows) {
  const TopLevelWindow explorer(L"Postvak IN", false);
  const TopLevelWindow compose(L"Opstellen", false);
  ASSERT_EQ(GetActiveWindow(), nullptr);

  bool any_enabled = true;
  {
    const Robot user([&] {
      const HWND box = WaitForMessageBox(L"Fout");
      ASSERT_NE(box, nullptr);
      any_enabled = IsWindowEnabled(compose.get()) || IsWindowEnabled(explorer.get());
      Answer(box, IDOK);
    });
    EXPECT_EQ(WindowsMessageBoxes().MessageBox("Tekst", "Fout", mb::Ok | mb::IconError), mb::IdOk);
  }
  EXPECT_FALSE(any_enabled);
  EXPECT_TRUE(IsWindowEnabled(compose.get()));
  EXPECT_TRUE(IsWindowEnabled(explorer.get()));
}

}  // namespace
}  // namespace brevado::testing
