// The configuration dialog's window under Wine, inside an X display, over the dialog's own
// logic with the settings and lists in memory: what it shows in each layout, and how every
// close attempt hands the user's input to the dialog and closes only when the dialog agrees.
#include "config/win32/configuration_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/win32/wide.h"
#include "tests/fakes/fake_list_platform.h"
#include "tests/fakes/fake_registry.h"
#include "tests/ui/win32/dialog_robot.h"
#include "ui/win32/dialog_window.h"

// windows.h names the Unicode message box after the port's member.
#undef MessageBox

namespace brevado::testing {
namespace {

namespace layout = configuration_layout;

// The dialog's title. Show finds the window by it, and the error box raised while the dialog is
// being filled carries the same title.
constexpr wchar_t Caption[] = L"Configuratie";
// The fixture's list platform serves this address and never Unserved, so typing Unserved makes the
// dialog ask about an invalid location before it closes.
constexpr char ServedDomains[] = "https://lists.zorg.example/domains.txt";
constexpr char Unserved[] = "https://lists.zorg.example/ontbreekt.txt";

// Windows' own message boxes, owned by the active window as the add-in's are; each box's
// owner is recorded.
class WindowsMessageBoxes final : public MessageBoxes {
 public:
  // The owner is read as the active window at the moment of asking, so while the dialog is up each
  // box belongs to the dialog. ACloseTheDialogRefusesLeavesTheWindowOpenWithTheInput compares the
  // recorded owners with the dialog's handle.
  int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override {
    const HWND owner = GetActiveWindow();
    owners.push_back(owner);
    return MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), flags);
  }
  // Holds one entry for each box shown, in the order the boxes were asked for.
  std::vector<HWND> owners;
};

// Finds a control's child window by the id ConfigurationControlId gives it. GetDlgItem yields null
// when the dialog has no such child, and the layout test asserts against that.
HWND Item(HWND dialog, const layout::Control& control) {
  return GetDlgItem(dialog, ConfigurationControlId(control));
}

// Builds the expected left, top, width and height from the layout. The top is passed in because
// the OK button and the link sit lower when the notice shows: 295 and 300 in the plain layout, 320
// and 325 with the notice.
Place LayoutPlace(const layout::Control& control, int top) {
  return {control.bounds.left, top, control.bounds.width, control.bounds.height};
}

// The dialog with the settings and lists in memory, shown in its window while a script plays
// the user.
class ConfigurationWindowTest : public ::testing::Test {
 protected:
  // Serves the domain list the tests store or type, and both default lists. Of the locations used
  // here, only Unserved is missing from the platform.
  ConfigurationWindowTest() {
    list_platform.served[ServedDomains] = "\nzorg.example\n";
    list_platform.served[std::string(DefaultDomainListUrl)] = "\nzorg.example\n";
    list_platform.served[std::string(DefaultPrivacyListUrl)] = "bsn\n";
  }

  // The robot is made before ShowModal so it can wait for the window while ShowModal runs the
  // dialog. Each script ends with a close attempt the dialog accepts, since ShowModal returns only
  // once the window is gone. A failed wait ends the script without touching the dialog.
  void Show(const std::function<void(HWND dialog)>& script) {
    const Robot robot([&] {
      const HWND dialog = WaitForDialog(Caption);
      ASSERT_NE(dialog, nullptr) << "the dialog did not show";
      script(dialog);
    });
    configuration.ShowModal();
  }

  // A user value as stored: "dword <n>", "sz <text>", or "absent".
  std::string Stored(const std::string& name) const {
    // The fake keeps its values under lowercased names, as registry names are caseless, so
    // CheckRecipients is looked up as checkrecipients. The cast to unsigned char keeps
    // std::tolower defined for bytes above 127.
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto found = registry.user.values.find(lower);
    if (found == registry.user.values.end()) return "absent";
    if (found->second.type == RegistryValueType::Dword) {
      return "dword " + std::to_string(found->second.number);
    }
    return "sz " + found->second.text;
  }

  // Declared in dependency order: members are built top to bottom, and each one below takes those
  // above it. The order ends in the dialog, which uses the settings, the lists, the message boxes
  // and the view.
  FakeRegistry registry;
  SettingsStore settings{registry};
  FakeListPlatform list_platform;
  ListSource lists{settings, list_platform};
  WindowsMessageBoxes message_boxes;
  Win32ConfigurationView view;
  TConfiguration configuration{{settings, lists, message_boxes, view}};
};

TEST_F(ConfigurationWindowTest, WithNothingManagedShowsThePlainLayoutAndTheUsersSettings) {
  FakeRegistry::PutDword(registry.user, "CheckRecipients", 1);
  FakeRegistry::PutDword(registry.user, "CheckAttachments", 2);
  FakeRegistry::PutString(registry.user, "DomainBookLocation", ServedDomains);

  Show([&](HWND dialog) {
    // 364 is the outer height without the notice; a managed setting makes it 390.
    EXPECT_EQ(OuterHeight(dialog), 364);
    EXPECT_TRUE(IsCentredOnDisplay(dialog));
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 430);

    for (const layout::Control* control : layout::Controls) {
      SCOPED_TRACE(control->name);
      const HWND item = Item(dialog, *control);
      ASSERT_NE(item, nullptr);
      int top = control->bounds.top;
      // In this layout, only the OK button and the link are placed away from their layout tops.
      if (control == &layout::Button1) top = 295;
      if (control == &layout::HTMLabel2) top = 300;
      Place place = PlaceOf(item);
      Place expected = LayoutPlace(*control, top);
      if (control->kind == layout::ControlKind::ComboBox) {
        place[3] = expected[3] = 0;  // the system gives a combo box the height of its font
      }
      // A label is sized to its caption's width in its own font, not to the layout's width.
      if (control->kind == layout::ControlKind::Label) expected[2] = TextWidthOf(item);
      EXPECT_EQ(place, expected);
      // When nothing is managed, every control is visible except Label4, the notice.
      EXPECT_EQ(IsWindowVisible(item) != FALSE, control != &layout::Label4);
      EXPECT_TRUE(IsWindowEnabled(item));
      const LOGFONTW font = FontOf(item);
      EXPECT_STREQ(font.lfFaceName, L"Tahoma");
      EXPECT_EQ(font.lfHeight, -11);
      EXPECT_EQ(font.lfWeight, control->bold ? FW_BOLD : FW_NORMAL);
    }
    for (const layout::Control* control :
         {&layout::Label1, &layout::Label2, &layout::Label3, &layout::Label5, &layout::CheckBox1,
          &layout::CheckBox2, &layout::CheckBox4, &layout::Button1}) {
      EXPECT_EQ(Narrow(TextOf(Item(dialog, *control))), control->text);
    }
    EXPECT_EQ(TextOf(Item(dialog, layout::HTMLabel2)),
              L"Meer informatie? Kijk op de website van Morvane");

    EXPECT_EQ(Narrow(TextOf(Item(dialog, layout::Edit1))), ServedDomains);
    EXPECT_EQ(Narrow(TextOf(Item(dialog, layout::Edit2))), DefaultPrivacyListUrl);
    // CheckRecipients 1 ticks CheckBox1, and CheckAttachments 2 selects the third of the three
    // combo items.
    EXPECT_EQ(SendMessageW(Item(dialog, layout::CheckBox1), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(Item(dialog, layout::CheckBox2), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    const HWND combo_box = Item(dialog, layout::ComboBox1);
    EXPECT_EQ(SendMessageW(combo_box, CB_GETCURSEL, 0, 0), 2);
    ASSERT_EQ(SendMessageW(combo_box, CB_GETCOUNT, 0, 0), 3);
    for (int i = 0; i < 3; ++i) {
      wchar_t item[64] = {};
      SendMessageW(combo_box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
      EXPECT_EQ(Narrow(item), layout::ComboBox1Items[static_cast<std::size_t>(i)]);
    }
    // The low two style bits hold the combo type; CBS_DROPDOWNLIST means the user can only pick an
    // item, not type one.
    EXPECT_EQ(GetWindowLongW(combo_box, GWL_STYLE) & 0x3, CBS_DROPDOWNLIST);
    Click(Item(dialog, layout::Button1));
  });
}

TEST_F(ConfigurationWindowTest, AManagedSettingShowsTheNoticeLayoutWithThatSettingLocked) {
  // Values under the machine key are the managed ones; the user key stays empty.
  FakeRegistry::PutDword(registry.machine, "CheckAttachments", 1);
  FakeRegistry::PutString(registry.machine, "DomainBookLocation", ServedDomains);

  Show([&](HWND dialog) {
    EXPECT_EQ(OuterHeight(dialog), 390);
    EXPECT_TRUE(IsCentredOnDisplay(dialog));
    EXPECT_EQ(PlaceOf(Item(dialog, layout::Button1)), LayoutPlace(layout::Button1, 320));
    EXPECT_EQ(PlaceOf(Item(dialog, layout::HTMLabel2)), LayoutPlace(layout::HTMLabel2, 325));
    const HWND notice = Item(dialog, layout::Label4);
    EXPECT_TRUE(IsWindowVisible(notice));
    Place notice_place = LayoutPlace(layout::Label4, 294);
    notice_place[2] = TextWidthOf(notice);
    EXPECT_EQ(PlaceOf(notice), notice_place);
    EXPECT_EQ(Narrow(TextOf(notice)), layout::Label4.text);

    EXPECT_EQ(TextOf(Item(dialog, layout::Label3)), L"Controleer email op bijlage(n) *");
    EXPECT_EQ(TextOf(Item(dialog, layout::Label1)), L"Locatie lijst veilige domeinen: *");
    // The managed CheckAttachments 1 selects the second item and locks the combo box, as the
    // managed domain location locks Edit1.
    EXPECT_EQ(SendMessageW(Item(dialog, layout::ComboBox1), CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(IsWindowEnabled(Item(dialog, layout::ComboBox1)));
    EXPECT_FALSE(IsWindowEnabled(Item(dialog, layout::Edit1)));
    for (const layout::Control* open :
         {&layout::Edit2, &layout::CheckBox1, &layout::CheckBox2, &layout::CheckBox4}) {
      EXPECT_TRUE(IsWindowEnabled(Item(dialog, *open))) << open->name;
    }
    EXPECT_EQ(TextOf(Item(dialog, layout::CheckBox1)),
              L"Controleer domein(en) ontvanger(s) bij verzenden");
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  // Closing stores none of the managed values in the user key. It still writes the unmanaged
  // CheckBox1 as it stood, unticked.
  EXPECT_EQ(Stored("CheckAttachments"), "absent");
  EXPECT_EQ(Stored("DomainBookLocation"), "absent");
  EXPECT_EQ(Stored("CheckRecipients"), "dword 0");
}

// Every label, its caption plain and with the " *" of a managed setting, is as wide as its
// caption in the font the window draws it with.
TEST_F(ConfigurationWindowTest, EveryLabelIsAsWideAsItsCaptionStarredOrNot) {
  // Compares each label's client width with the width of its caption in its font, and prints the
  // caption on failure.
  const auto expect_labels_fit = [](HWND dialog) {
    for (const layout::Control* control : layout::Controls) {
      if (control->kind != layout::ControlKind::Label) continue;
      const HWND label = Item(dialog, *control);
      EXPECT_GE(ClientWidth(label), TextWidthOf(label))
          << control->name << ": " << Narrow(TextOf(label));
    }
  };
  Show([&](HWND dialog) {
    expect_labels_fit(dialog);
    Click(Item(dialog, layout::Button1));
  });

  // Managing all four switches and both locations stars every label caption at once, so each label
  // is checked against its longer caption too.
  for (const char* name :
       {"CheckRecipients", "CheckPrivacyKeywords", "CheckAttachments", "MarkSecuredEmailSend"}) {
    FakeRegistry::PutDword(registry.machine, name, 1);
  }
  FakeRegistry::PutString(registry.machine, "DomainBookLocation", ServedDomains);
  FakeRegistry::PutString(registry.machine, "PrivacyKeywordsLocation", ServedDomains);
  Show([&](HWND dialog) {
    for (const layout::Control* starred : {&layout::Label1, &layout::Label2, &layout::Label3}) {
      EXPECT_TRUE(TextOf(Item(dialog, *starred)).ends_with(L" *")) << starred->name;
    }
    expect_labels_fit(dialog);
    Click(Item(dialog, layout::Button1));
  });
}

TEST_F(ConfigurationWindowTest, TabRunsThroughTheControlsInTheFormsOrder) {
  std::vector<int> visited;
  Show([&](HWND dialog) {
    // Eight stops: the seven focusable controls and then Edit1 again. This shows that the order
    // wraps after ComboBox1 and skips the labels and the link.
    visited = TabWalk(dialog, 8);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  });
  std::vector<int> expected;
  for (const layout::Control* control :
       {&layout::Edit1, &layout::Button1, &layout::CheckBox1, &layout::Edit2, &layout::CheckBox2,
        &layout::CheckBox4, &layout::ComboBox1, &layout::Edit1}) {
    expected.push_back(ConfigurationControlId(*control));
  }
  EXPECT_EQ(visited, expected);
}

// One way of closing, with a name that labels each instantiation and its failures through PrintTo
// and the name generator of the suite.
struct CloseCase {
  const char* name;
  std::function<void(HWND dialog)> close;
  friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

class ConfigurationWindowCloseTest : public ConfigurationWindowTest,
                                     public ::testing::WithParamInterface<CloseCase> {};

// What the user entered reaches the dialog at every kind of close attempt, and is stored.
TEST_P(ConfigurationWindowCloseTest, StoresWhatTheUserEntered) {
  // With a fresh registry both checkboxes start unticked. The two clicks therefore store 1 for
  // CheckPrivacyKeywords and MarkSecuredEmailSend, while the untouched CheckBox1 stores 0.
  Show([&](HWND dialog) {
    SetWindowTextW(Item(dialog, layout::Edit1), Wide(ServedDomains).c_str());
    SetWindowTextW(Item(dialog, layout::Edit2), L"");
    Click(Item(dialog, layout::CheckBox2));
    Click(Item(dialog, layout::CheckBox4));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the stored CheckAttachments 1 shows the selection is
    // read from the control itself rather than learnt from a change notification.
    SendMessageW(Item(dialog, layout::ComboBox1), CB_SETCURSEL, 1, 0);
    GetParam().close(dialog);
  });
  EXPECT_EQ(Stored("DomainBookLocation"), std::string("sz ") + ServedDomains);
  EXPECT_EQ(Stored("PrivacyKeywordsLocation"), "sz ");
  EXPECT_EQ(Stored("CheckRecipients"), "dword 0");
  EXPECT_EQ(Stored("CheckPrivacyKeywords"), "dword 1");
  EXPECT_EQ(Stored("CheckAttachments"), "dword 1");
  EXPECT_EQ(Stored("MarkSecuredEmailSend"), "dword 1");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ConfigurationWindowCloseTest,
    ::testing::Values(
        CloseCase{"OK", [](HWND dialog) { Click(Item(dialog, layout::Button1)); }},
        CloseCase{"EnterOnOK",
                  [](HWND dialog) {
                    // Focus moves to OK first; a TRUE lParam means wParam is the control to focus,
                    // so the Enter that follows presses OK.
                    const HWND ok = Item(dialog, layout::Button1);
                    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ok), TRUE);
                    PressKey(ok, VK_RETURN);
                  }},
        CloseCase{"CloseBox",
                  [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        CloseCase{"WmClose", [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); }},
        CloseCase{"AltF4",
                  [](HWND dialog) {
                    // Alt+F4 as the system sends it: a repeat count of 1 in the low word and the
                    // Alt flag in the high word. Default handling turns this into SC_CLOSE.
                    PostMessageW(dialog, WM_SYSKEYDOWN, VK_F4,
                                 LPARAM{1} | (LPARAM{KF_ALTDOWN} << 16));
                  }}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return std::string(param.param.name); });

// An unserved location raises the invalid-location question at each close attempt. No keeps the
// window open with the typed text; Yes lets the close go on and stores the location as typed.
TEST_F(ConfigurationWindowTest, ACloseTheDialogRefusesLeavesTheWindowOpenWithTheInput) {
  HWND shown = nullptr;
  Show([&](HWND dialog) {
    shown = dialog;
    const HWND edit1 = Item(dialog, layout::Edit1);
    SetWindowTextW(edit1, Wide(Unserved).c_str());
    Click(Item(dialog, layout::Button1));

    HWND question = WaitForMessageBox(L"Ongeldige locatie");
    ASSERT_NE(question, nullptr);
    Answer(question, IDNO);
    ASSERT_TRUE(WaitUntilHidden(question));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(Narrow(TextOf(edit1)), Unserved);

    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    question = WaitForMessageBox(L"Ongeldige locatie");
    ASSERT_NE(question, nullptr);
    Answer(question, IDYES);
  });
  EXPECT_EQ(Stored("DomainBookLocation"), std::string("sz ") + Unserved);
  EXPECT_EQ(message_boxes.owners, (std::vector<HWND>{shown, shown}))
      << "the questions belong to the dialog";
}

// Starts its own robot instead of using Show, because the first window to wait for is the error
// box about the wrongly typed value, not the dialog.
TEST_F(ConfigurationWindowTest, FillsTheDialogBeforeItShows) {
  FakeRegistry::PutOther(registry.user, "CheckRecipients", 4);  // a value of the wrong type

  // Starts true, so the expectation also fails if the robot never reaches the check.
  bool visible_during_error = true;
  Robot robot([&] {
    const HWND error = WaitForMessageBox(Caption);
    ASSERT_NE(error, nullptr);
    // Looks up the dialog window by its class and title while the error box is still up.
    visible_during_error = IsWindowVisible(FindWindowW(DialogWindow::ClassName, Caption)) != FALSE;
    Answer(error, IDOK);
    const HWND dialog = WaitForDialog(Caption);
    ASSERT_NE(dialog, nullptr);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  });
  configuration.ShowModal();
  EXPECT_FALSE(visible_during_error);
}

}  // namespace
}  // namespace brevado::testing
