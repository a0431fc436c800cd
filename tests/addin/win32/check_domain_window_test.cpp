// The validation dialog's window under Wine, inside an X display: what it shows, and what
// each way of closing it gives.
#include "addin/win32/check_domain_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/win32/wide.h"
#include "tests/ui/win32/dialog_robot.h"
#include "ui/win32/window_handles.h"

namespace brevado::testing {
namespace {

namespace control = check_domain_control;

constexpr wchar_t Caption[] = L"Validatie geadresseerde(n)";
constexpr const CheckDomainFormLayout& Form = CheckDomainForm;

// Copies the stored bounds in the order left, top, width, height, so index 2 of the resulting
// Place is the width, which is the slot the first test replaces for labels.
Place LayoutPlace(const ControlBounds& bounds) {
  return {bounds.left, bounds.top, bounds.width, bounds.height};
}

// Gives null when the dialog has no child with that id, which is why the callers assert on the
// handle before using it.
HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// Shows the dialog as the check handlers do while script plays the user, and gives the
// dialog's modal result.
ModalResult Show(CheckDomainMode mode, const TExplodeArray& recipients,
                 const std::function<void(HWND dialog)>& script) {
  // The robot is set up before ShowCheckDomain because that call does not return until the dialog
  // closes, so each script here ends by clicking a button or posting a close.
  Win32CheckDomainView view;
  const Robot robot([&] {
    const HWND dialog = WaitForDialog(Caption);
    // An ASSERT inside the lambda only returns from the lambda, so a dialog that never appears
    // skips the script rather than the rest of the test.
    ASSERT_NE(dialog, nullptr) << "the dialog did not show";
    script(dialog);
  });
  return ShowCheckDomain(view, mode, recipients);
}

// Where a click lands on the link of a link label whose plain text before the link is
// text_before.
LPARAM OnLink(HWND label, std::wstring_view text_before) {
  // Measures text_before in a DC of the label with the label's own font selected, since the DC's
  // default font would give a different width. The press goes 3 pixels past that width and 6 down:
  // a prefix measuring 120 pixels gives the point (123, 6).
  const UniqueWindowDc dc = GetWindowDc(label);
  const UniqueSelectedObject font =
      SelectInto(dc.get(), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE before{};
  GetTextExtentPoint32W(dc.get(), text_before.data(), static_cast<int>(text_before.size()),
                        &before);
  return MAKELPARAM(before.cx + 3, 6);
}

// The prefix is widened before it is measured. Down and up are both posted, so they reach the
// label's queue in that order.
void PressOnLink(HWND label, std::string_view text_before) {
  const LPARAM point = OnLink(label, Wide(text_before));
  PostMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageW(label, WM_LBUTTONUP, 0, point);
}

TEST(CheckDomainWindowTest, ShowsTheStoredFormCentredOnTheDisplay) {
  struct Shown {
    int id;
    ControlBounds bounds;
    std::string_view text;
  };
  // The memo's text is empty because this test shows the dialog with no recipients. The two link
  // labels are expected to read as their plain visible text.
  const Shown controls[] = {
      {control::Label1, Form.Label1.bounds, Form.Label1.caption},
      {control::Memo1, Form.Memo1.bounds, ""},
      {control::Label2, Form.Label2.bounds, Form.Label2.caption},
      {control::Label3, Form.Label3.bounds, Form.Label3.caption},
      {control::HTMLabel1, Form.HTMLabel1.bounds,
       "Orvik Welna Messenger maakt veilige communicatie mogelijk."},
      {control::HTMLabel2, Form.HTMLabel2.bounds,
       "Meer informatie? Kijk op de website van Morvane"},
      {control::Button1, Form.Button1.bounds, "Annuleren"},
      {control::Button2, Form.Button2.bounds, "Verzenden"},
  };
  Show(CheckDomainMode::Send, {}, [&](HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    // The client rectangle starts at 0,0, so right and bottom are the client width and height.
    EXPECT_EQ(client.right, 433);
    EXPECT_EQ(client.bottom, 274);
    EXPECT_TRUE(IsCentredOnDisplay(dialog));

    const auto style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    // A title bar and a system menu must be present, while a sizing frame and minimise or maximise
    // boxes must be absent.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), DWORD{WS_CAPTION | WS_SYSMENU});
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);

    for (const Shown& shown : controls) {
      const HWND item = Item(dialog, shown.id);
      // Failures in the loop are tagged with the control id, so it is clear which control differs.
      SCOPED_TRACE(shown.id);
      ASSERT_NE(item, nullptr);
      Place expected = LayoutPlace(shown.bounds);
      // The three plain labels size themselves to their caption, so only their width comes from
      // measuring; every other control must keep its stored width.
      if (shown.id == control::Label1 || shown.id == control::Label2 ||
          shown.id == control::Label3) {
        expected[2] = TextWidthOf(item);  // as wide as its caption
      }
      EXPECT_EQ(PlaceOf(item), expected);
      EXPECT_EQ(Narrow(TextOf(item)), shown.text);
      EXPECT_TRUE(IsWindowVisible(item));
      const LOGFONTW font = FontOf(item);
      EXPECT_STREQ(font.lfFaceName, L"Tahoma");
      // A negative lfHeight gives the character height rather than the cell height, here 11
      // logical units.
      EXPECT_EQ(font.lfHeight, -11);
      EXPECT_EQ(font.lfWeight, FW_NORMAL);
    }
    // Closing with Verzenden ends the modal loop, so Show can return.
    Click(Item(dialog, control::Button2));
  });
}

TEST(CheckDomainWindowTest, EveryLabelIsAsWideAsItsCaption) {
  Show(CheckDomainMode::Send, {}, [&](HWND dialog) {
    for (const int id : {control::Label1, control::Label2, control::Label3}) {
      const HWND label = Item(dialog, id);
      // This only checks that nothing is clipped: a label may be wider than its caption, unlike
      // the exact width checked in the first test.
      EXPECT_GE(ClientWidth(label), TextWidthOf(label)) << Narrow(TextOf(label));
    }
    Click(Item(dialog, control::Button2));
  });
}

TEST(CheckDomainWindowTest, EachWayOfClosingGivesItsResult) {
  struct Case {
    const char* name;
    CheckDomainMode mode;
    std::function<void(HWND dialog)> close;
    ModalResult expected;
  };
  // The returned closure captures id by value, because it runs long after click has returned.
  const auto click = [](int id) { return [id](HWND dialog) { Click(Item(dialog, id)); }; };
  const auto post = [](UINT message, WPARAM wparam) {
    return [=](HWND dialog) { PostMessageW(dialog, message, wparam, 0); };
  };
  const Case cases[] = {
      {"Verzenden", CheckDomainMode::Send, click(control::Button2), ModalResult::Ok},
      {"Annuleren", CheckDomainMode::Send, click(control::Button1), ModalResult::Cancel},
      {"close box", CheckDomainMode::Send, post(WM_SYSCOMMAND, SC_CLOSE), ModalResult::Cancel},
      {"WM_CLOSE", CheckDomainMode::Send, post(WM_CLOSE, 0), ModalResult::Cancel},
      {"Alt+F4", CheckDomainMode::Send,
       [](HWND dialog) {
         // The low word of lParam is a repeat count of 1. KF_ALTDOWN shifted into the high word
         // sets the context bit that marks Alt as held, so the dialog sees Alt+F4 rather than
         // plain F4.
         PostMessageW(dialog, WM_SYSKEYDOWN, VK_F4, LPARAM{1} | (LPARAM{KF_ALTDOWN} << 16));
       },
       ModalResult::Cancel},
      // The first control in the tab order has the focus, and Enter presses a focused button.
      {"Enter on Verzenden", CheckDomainMode::Send,
       [](HWND dialog) { PressKey(FocusIn(dialog), VK_RETURN); }, ModalResult::Ok},
      {"Sluiten", CheckDomainMode::Validate, click(control::Button2), ModalResult::Ok},
      {"close box in validate mode", CheckDomainMode::Validate, post(WM_SYSCOMMAND, SC_CLOSE),
       ModalResult::Cancel},
  };
  for (const Case& c : cases) {
    // Each case shows a new dialog with one recipient, and its name is printed when the result
    // differs.
    EXPECT_EQ(Show(c.mode, {"a@extern.example"}, c.close), c.expected) << c.name;
  }
}

TEST(CheckDomainWindowTest, NeitherButtonIsTheDefaultOrTheCancelButton) {
  const ModalResult result = Show(CheckDomainMode::Send, {"a@extern.example"}, [](HWND dialog) {
    const HWND memo = Item(dialog, control::Memo1);
    // With lParam TRUE, wParam is taken as the control to focus. The message is posted so that the
    // dialog's own loop moves the focus, and the wait makes sure the memo has it before the keys
    // go there.
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(memo), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return FocusIn(dialog) == memo; }));
    PressKey(memo, VK_RETURN);
    PressKey(memo, VK_ESCAPE);
    PressKey(dialog, VK_ESCAPE);
    // Those keys have had their effect once a Tab pressed after them has.
    PressKey(memo, VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusIn(dialog) != memo; }));
    // The dialog still showing means none of the Enter or Escape presses closed it, so the Cancel
    // result can only come from the Annuleren click.
    EXPECT_TRUE(IsWindowVisible(dialog));
    Click(Item(dialog, control::Button1));
  });
  EXPECT_EQ(result, ModalResult::Cancel);
}

TEST(CheckDomainWindowTest, ValidateModeShowsOnlySluitenInItsPlace) {
  Show(CheckDomainMode::Validate, {"a@extern.example"}, [](HWND dialog) {
    // In validate mode Annuleren is hidden, while Button2 is renamed and stays exactly at its
    // stored place.
    EXPECT_FALSE(IsWindowVisible(Item(dialog, control::Button1)));
    const HWND button2 = Item(dialog, control::Button2);
    EXPECT_EQ(TextOf(button2), L"Sluiten");
    EXPECT_EQ(PlaceOf(button2), LayoutPlace(Form.Button2.bounds));
    Click(button2);
  });
}

TEST(CheckDomainWindowTest, TabRunsThroughVerzendenTheMemoAndAnnuleren) {
  struct Case {
    CheckDomainMode mode;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {CheckDomainMode::Send,
       {control::Button2, control::Memo1, control::Button1, control::Button2}},
      {CheckDomainMode::Validate, {control::Button2, control::Memo1, control::Button2}},
  };
  for (const Case& c : cases) {
    std::vector<int> visited;
    Show(c.mode, {"a@extern.example"}, [&](HWND dialog) {
      // The walk takes as many Tab stops as there are expected entries; the dialog is then closed
      // and its result is ignored.
      visited = TabWalk(dialog, c.expected.size());
      PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(visited, c.expected);
  }
}

TEST(CheckDomainWindowTest, TheMemoListsTheAddressesReadOnlyAndWrapsWithoutAHorizontalBar) {
  // An address of more than 300 characters cannot fit on one line of the memo, so it must wrap.
  const std::string wide_address = std::string(300, 'x') + "@Extern.Example";
  TExplodeArray recipients = {"Zorg@Extern.Example", "b@extern.example", wide_address};
  // Forty more addresses make 43 in all, more than the memo shows at once, so there is something
  // to scroll.
  for (int i = 0; i < 40; ++i) recipients.push_back(std::to_string(i) + "@extern.example");
  std::string expected_text;
  for (const std::string& recipient : recipients) {
    // Addresses are joined by CRLF with no separator after the last one.
    if (!expected_text.empty()) expected_text += "\r\n";
    expected_text += recipient;
  }

  Show(CheckDomainMode::Send, recipients, [&](HWND dialog) {
    const HWND memo = Item(dialog, control::Memo1);
    EXPECT_EQ(Narrow(TextOf(memo)), expected_text);

    const auto style = static_cast<DWORD>(GetWindowLongW(memo, GWL_STYLE));
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_FALSE(style & ES_AUTOHSCROLL) << "lines would not wrap";
    // The wide address takes more than one line of the memo.
    EXPECT_GT(SendMessageW(memo, EM_GETLINECOUNT, 0, 0), static_cast<LRESULT>(recipients.size()));
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(memo, SB_VERT, &scroll));
    // A range (nMax - nMin + 1) larger than the page means part of the text is out of view.
    EXPECT_GT(scroll.nMax - scroll.nMin + 1, static_cast<int>(scroll.nPage)) << "nothing to scroll";

    // What the user types does not reach the list.
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(memo), TRUE);
    PostMessageW(memo, WM_CHAR, 'q', 1);
    PostMessageW(memo, WM_KEYDOWN, VK_DELETE, 1);
    // The paste is sent, so it has finished before the next line. The typed key and Delete are
    // posted after the focus change and are handled in queue order.
    SendMessageW(memo, WM_PASTE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return FocusIn(dialog) == memo; }));
    EXPECT_EQ(Narrow(TextOf(memo)), expected_text);
    Click(Item(dialog, control::Button2));
  });
}

TEST(CheckDomainWindowTest, APressOnALinkOpensItsTargetAndTheDialogStays) {
  // The recorder captures what a link press opens, so no site is really launched.
  const ShellOpenRecorder shell;
  std::wstring messenger;
  std::wstring info;
  Show(CheckDomainMode::Send, {"a@extern.example"}, [&](HWND dialog) {
    PressOnLink(Item(dialog, control::HTMLabel1), Form.HTMLabel1.text_before);
    messenger = shell.TakeOpened();
    PressOnLink(Item(dialog, control::HTMLabel2), Form.HTMLabel2.text_before);
    info = shell.TakeOpened();
    EXPECT_TRUE(IsWindowVisible(dialog));
    Click(Item(dialog, control::Button1));
  });
  // The captured targets are compared only after Show returns, outside the script.
  EXPECT_EQ(Narrow(messenger), MessengerSiteUrl);
  EXPECT_EQ(Narrow(info), InfoSiteUrl);
}

}  // namespace
}  // namespace brevado::testing
