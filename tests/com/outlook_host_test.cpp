// The add-in end to end under Wine, as Outlook meets it: registered with regsvr32 for the
// current user (the deployer's switch file), loaded through COM by its ProgID, connected with
// a stand-in Outlook application, asked for its ribbons, called back through IDispatch, and
// handed Outlook's item-send event through the application's connection point.
//
// Windows merges the user's classes (HKCU\Software\Classes) into HKEY_CLASSES_ROOT; Wine does
// not, so after registering, the suite copies the user's class keys into the machine's
// classes, where COM under Wine finds them.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/win32/check_domain_window.h"
#include "core/win32/registry_keys.h"
#include "tests/com/registry_names.h"
#include "tests/com/server_dll.h"
#include "tests/core/win32/refusing_user_hive.h"
#include "tests/host/addin_loader.h"
#include "tests/ui/win32/dialog_robot.h"

namespace brevado::testing {
namespace {

using Microsoft::WRL::ComPtr;

constexpr wchar_t SettingsKey[] = L"software\\Orvik Morvane";
constexpr char SecBypass[] =
    "http://schemas.microsoft.com/mapi/string/{00020386-0000-0000-C000-000000000046}/"
    "x-morvane-secbypass";

void SetString(HKEY hive, const wchar_t* key, const wchar_t* name, const std::wstring& text) {
  ASSERT_EQ(RegSetKeyValueW(hive, key, name, REG_SZ, text.c_str(),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

void SetDword(HKEY hive, const wchar_t* key, const wchar_t* name, DWORD number) {
  ASSERT_EQ(RegSetKeyValueW(hive, key, name, REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
}

// What Windows' merged view of the classes gives COM.
void CopyUserClassToMachine(const std::wstring& key) {
  const UniqueKey source =
      OpenRegistryKey(HKEY_CURRENT_USER, L"Software\\Classes\\" + key, KEY_READ);
  ASSERT_TRUE(source);
  const UniqueKey target =
      CreateRegistryKey(HKEY_LOCAL_MACHINE, L"Software\\Classes\\" + key, KEY_ALL_ACCESS);
  ASSERT_TRUE(target);
  EXPECT_EQ(RegCopyTreeW(source.get(), nullptr, target.get()), ERROR_SUCCESS);
}

void RemoveRegistration() {
  for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    RegDeleteTreeW(hive, (L"Software\\Classes\\" + ClassKey()).c_str());
    RegDeleteTreeW(hive, (std::wstring(L"Software\\Classes\\") + AddInProgId).c_str());
    RegDeleteTreeW(hive, SettingsKey);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, AddInKey);
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Office\\15.0");
}

// Office's ribbons of a mail being written and of an appointment, each with its IRibbonUI.
struct LoadedRibbonUis {
  StandInRibbonUi* mail;
  StandInRibbonUi* appointment;
};

class OutlookHostTest : public ::testing::Test {
 protected:
  // Registered once for the suite, as a deployer would: the DLL and its switch file in a
  // folder, regsvr32, with Outlook installed.
  static void SetUpTestSuite() {
    RemoveRegistration();
    folder_ = std::make_unique<TestFolder>(L"brevado_outlook_host");
    const std::wstring server = folder_->CopyServer(L"MorvaneBrevado.dll");
    folder_->WriteFile(L"MorvaneBrevado.ini", PerUserSwitch);
    CreateKey(InstallRoot15Key);
    ASSERT_EQ(RunProgram(L"regsvr32.exe /s \"" + server + L"\""), 0u);
    CopyUserClassToMachine(ClassKey());
    CopyUserClassToMachine(AddInProgId);
  }

  static void TearDownTestSuite() {
    CoFreeUnusedLibrariesEx(0, 0);
    folder_.reset();
    RemoveRegistration();
  }

  static void CreateKey(const wchar_t* key) {
    ASSERT_TRUE(CreateRegistryKey(HKEY_LOCAL_MACHINE, key, KEY_ALL_ACCESS));
  }

  // The lists are files of the test's own: no download leaves the machine.
  OutlookHostTest() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, SettingsKey);
    folder_->WriteFile(L"privacy.txt", "geheim\r\n");
    SetString(HKEY_CURRENT_USER, SettingsKey, L"PrivacyKeywordsLocation",
              folder_->path() + L"privacy.txt");
    SetString(HKEY_CURRENT_USER, SettingsKey, L"DomainBookLocation",
              folder_->path() + L"domains.txt");
    application = model->Make<StandInOutlookApplication>("Application");
    application->inspector = model->Make<StandInInspector>("Inspector");
  }

  ~OutlookHostTest() override {
    add_in.reset();
    const auto journal = model->journal();
    model.reset();
    EXPECT_EQ(journal->LiveObjects(), 0) << "the add-in still holds Outlook's objects";
    CoUninitialize();
  }

  void LoadAndConnect(office::ext_ConnectMode mode = office::ext_cm_Startup) {
    add_in = LoadedAddIn::Load(AddInProgId, *model, *application);
    ASSERT_NE(add_in, nullptr);
    add_in->Connect(mode);
  }

  // A mail as Outlook hands it to the item-send event.
  StandInMailItem* Mail() {
    StandInMailItem* mail = model->Make<StandInMailItem>("Mail");
    mail->property_accessor = model->Make<StandInPropertyAccessor>("PropertyAccessor");
    mail->attachments = model->Make<StandInAttachments>("Attachments");
    mail->body = "Tot morgen.";
    return mail;
  }

  // As Office loads them when the first window of each kind opens.
  LoadedRibbonUis LoadRibbons() {
    const LoadedRibbonUis ribbons{model->Make<StandInRibbonUi>("MailRibbonUI"),
                                  model->Make<StandInRibbonUi>("AppointmentRibbonUI")};
    add_in->LoadRibbon("Microsoft.Outlook.Mail.Compose", *ribbons.mail);
    add_in->LoadRibbon("Microsoft.Outlook.Appointment", *ribbons.appointment);
    return ribbons;
  }

  static std::unique_ptr<TestFolder> folder_;
  std::unique_ptr<OutlookObjectModel> model = std::make_unique<OutlookObjectModel>();
  StandInOutlookApplication* application;
  std::unique_ptr<LoadedAddIn> add_in;
};

std::unique_ptr<TestFolder> OutlookHostTest::folder_;

// Plays the user on the robot's thread: answers the message box with the caption with button
// and gives the text it showed.
std::wstring AnswerMessageBox(const wchar_t* caption, int button) {
  constexpr int MessageTextId = 0xFFFF;
  const HWND box = WaitForMessageBox(caption);
  if (box == nullptr) {
    ADD_FAILURE() << "no message box " << Narrow(caption);
    return {};
  }
  std::wstring text = TextOf(GetDlgItem(box, MessageTextId));
  Answer(box, button);
  WaitUntilHidden(box);  // so that the next box of that caption is another
  return text;
}

// The text of the add-in's error box, which the user closes, shown while action runs.
std::wstring ErrorBoxDuring(const std::function<void()>& action) {
  std::wstring text;
  {
    const Robot user([&] { text = AnswerMessageBox(L"Error", IDOK); });
    action();
  }
  return text;
}

// Plays the user on the robot's thread until the test's thread has returned: each of the
// add-in's error boxes that shows fails the test and is answered.
void FailOnErrorBoxUntil(const std::atomic<bool>& returned) {
  constexpr int MessageTextId = 0xFFFF;
  while (!returned) {
    HWND box = nullptr;
    WaitUntil([&] {
      box = FindWindowW(L"#32770", L"Error");
      if (box != nullptr && !IsWindowVisible(box)) box = nullptr;
      return returned || box != nullptr;
    });
    if (box == nullptr) continue;
    ADD_FAILURE() << "the error box: " << Narrow(TextOf(GetDlgItem(box, MessageTextId)));
    Answer(box, IDOK);
    WaitUntilHidden(box);
  }
}

// Runs action on the test's thread, which shows no error box.
void ExpectNoErrorBox(const std::function<void()>& action) {
  std::atomic<bool> returned = false;
  const Robot watcher([&] { FailOnErrorBoxUntil(returned); });
  action();
  returned = true;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(OutlookHostTest, LoadsTheAddInByItsProgIdAndGivesEachRibbonItsXml) {
  LoadAndConnect();

  const std::string mail = add_in->GetCustomUI("Microsoft.Outlook.Mail.Compose");
  EXPECT_TRUE(Has(mail, R"(<tab idMso="TabNewMailMessage">)")) << mail;
  EXPECT_TRUE(Has(mail, R"(label="Brevado" insertBeforeMso="GroupClipboard")"));
  EXPECT_TRUE(Has(mail, R"(size="large")"));
  for (const char* label : {"Veilig Verzenden", "Valideer", "Configuratie"}) {
    EXPECT_TRUE(Has(mail, std::string("label=\"") + label + "\"")) << label;
  }
  EXPECT_FALSE(Has(mail, "<commands>"));
  EXPECT_TRUE(Has(add_in->GetCustomUI("Microsoft.OMS.MMS.Compose"), "TabNewMailMessage"));

  const std::string appointment = add_in->GetCustomUI("Microsoft.Outlook.Appointment");
  EXPECT_TRUE(Has(appointment, R"(<tab idMso="TabAppointment">)")) << appointment;
  EXPECT_TRUE(Has(appointment, R"(insertBeforeMso="GroupActions")"));
  EXPECT_TRUE(Has(appointment, R"(<command idMso="InviteAttendees" onAction="RibbonOnToggle"/>)"));
  EXPECT_TRUE(
      Has(appointment, R"(<command idMso="CancelInvitation" onAction="RibbonOnCommand"/>)"));
  EXPECT_EQ(add_in->GetCustomUI("Microsoft.Outlook.Explorer"), "");

  // Start-up complete: Outlook's version is read and its events subscribed, until the end.
  EXPECT_EQ(application->SinkCount(), 0u);
  add_in->StartupComplete();
  EXPECT_TRUE(model->journal()->Called("Application.Version"));
  EXPECT_EQ(application->SinkCount(), 1u);
  add_in->StartupComplete();
  EXPECT_EQ(application->SinkCount(), 1u);
  add_in->Disconnect();
  EXPECT_EQ(application->SinkCount(), 0u);
}

TEST_F(OutlookHostTest, ConnectedAfterOutlooksStartUpStartsAtOnce) {
  LoadAndConnect(office::ext_cm_AfterStartup);
  EXPECT_EQ(application->SinkCount(), 1u);
}

TEST_F(OutlookHostTest, AnswersTheRibbonsQuestionsThroughIDispatch) {
  SetDword(HKEY_LOCAL_MACHINE, SettingsKey, L"EnableConfiguration", 0);
  LoadAndConnect();
  const LoadedRibbonUis ribbons = LoadRibbons();
  ExpectNoErrorBox([&] { add_in->StartupComplete(); });

  // The organisation hides "Configuratie": the module has each ribbon ask again for its own.
  EXPECT_EQ(ribbons.mail->invalidated, (std::vector<std::string>{"BrevadoMailConfiguration"}));
  EXPECT_EQ(ribbons.appointment->invalidated,
            (std::vector<std::string>{"BrevadoAppointmentConfiguration"}));
  EXPECT_FALSE(add_in->GetVisible("BrevadoMailConfiguration"));
  EXPECT_TRUE(add_in->GetVisible("BrevadoMailValidate"));
  EXPECT_EQ(add_in->GetLabel("BrevadoMailSendSecurelyButton"), "Veilig Verzenden");

  // Hooked commands never stop the built-in command.
  ExpectNoErrorBox([&] {
    EXPECT_FALSE(add_in->OnToggleCommand("InviteAttendees", true));
    EXPECT_FALSE(add_in->OnCommand("CancelInvitation"));
  });

  VARIANT none[1] = {};
  EXPECT_EQ(add_in->Call(L"NoSuchCallback", none, nullptr), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(add_in->Call(L"RibbonGetVisible", std::span(none, 0), nullptr), DISP_E_BADPARAMCOUNT);
}

TEST_F(OutlookHostTest, ShowsTheAppointmentGroupForMeetingsAndHasOfficeAskAgainOnTheHooks) {
  LoadAndConnect();
  const LoadedRibbonUis ribbons = LoadRibbons();
  add_in->StartupComplete();

  StandInAppointmentItem* appointment = model->Make<StandInAppointmentItem>("Appointment");
  application->inspector->item = appointment;
  appointment->meeting_status = 1;
  EXPECT_TRUE(add_in->GetVisible("BrevadoAppointmentGroup"));
  appointment->meeting_status = 0;
  EXPECT_FALSE(add_in->GetVisible("BrevadoAppointmentGroup"));
  application->inspector->item = Mail();
  EXPECT_FALSE(add_in->GetVisible("BrevadoAppointmentGroup"));

  ExpectNoErrorBox([&] {
    EXPECT_FALSE(add_in->OnToggleCommand("InviteAttendees", true));
    EXPECT_FALSE(add_in->OnCommand("CancelInvitation"));
  });
  // InviteAttendees leaves Visible true as stored; CancelInvitation changes it, which asks once
  // more. Only the appointment window's ribbon has the group.
  EXPECT_EQ(ribbons.appointment->invalidated,
            std::vector<std::string>(3, "BrevadoAppointmentGroup"));
  EXPECT_TRUE(ribbons.mail->invalidated.empty());
}

// A refusal is Office's affair: the user sees no error box, and the other ribbons are still
// asked.
TEST_F(OutlookHostTest, ARibbonThatRefusesAnInvalidationIsPassedOver) {
  SetDword(HKEY_LOCAL_MACHINE, SettingsKey, L"EnableConfiguration", 0);
  LoadAndConnect();
  const LoadedRibbonUis ribbons = LoadRibbons();
  model->Fail("MailRibbonUI.InvalidateControl", E_FAIL);

  ExpectNoErrorBox([&] { add_in->StartupComplete(); });

  EXPECT_TRUE(model->journal()->Called("MailRibbonUI.InvalidateControl"));
  EXPECT_EQ(ribbons.appointment->invalidated,
            (std::vector<std::string>{"BrevadoAppointmentConfiguration"}));
}

TEST_F(OutlookHostTest, AClickRunsTheModulesHandler) {
  LoadAndConnect();
  add_in->StartupComplete();
  StandInMailItem* mail = Mail();
  mail->recipients = model->Make<StandInRecipients>("Recipients");
  application->inspector->item = mail;

  std::wstring text;
  {
    const Robot user([&] { text = AnswerMessageBox(L"Geen ontvangers", IDOK); });
    add_in->OnAction("BrevadoMailValidate");
  }
  EXPECT_EQ(text, L"Het bericht dient ten minste \u00e9\u00e9n ontvanger hebben.");
  EXPECT_EQ(mail->saves, 1);
}

TEST_F(OutlookHostTest, ValidatingShowsTheUnsafeRecipientsInTheValidationDialog) {
  folder_->WriteFile(L"domains.txt", "veilig.example\nzorg.example\n");
  LoadAndConnect();
  add_in->StartupComplete();
  StandInAddressEntry* entry = model->Make<StandInAddressEntry>("Entry");
  entry->address = "jan@onveilig.example";
  StandInRecipient* recipient = model->Make<StandInRecipient>("Recipient");
  recipient->address = entry->address;
  recipient->entry = entry;
  StandInMailItem* mail = Mail();
  mail->recipients = model->Make<StandInRecipients>("Recipients");
  mail->recipients->recipients = {recipient};
  application->inspector->item = mail;

  std::wstring listed;
  {
    const Robot user([&] {
      const HWND dialog = WaitForDialog(L"Validatie geadresseerde(n)");
      if (dialog == nullptr) {
        ADD_FAILURE() << "no validation dialog";
        return;
      }
      listed = TextOf(GetDlgItem(dialog, check_domain_control::Memo1));
      Click(GetDlgItem(dialog, check_domain_control::Button2));
    });
    add_in->OnAction("BrevadoMailValidate");
  }
  EXPECT_EQ(listed, L"jan@onveilig.example");
  EXPECT_EQ(mail->sends, 0);
}

TEST_F(OutlookHostTest, DrawsTheGlyphsAtTheirSizes) {
  LoadAndConnect();
  struct Glyph {
    const char* control;
    LONG width;
    LONG height;
    WORD bits;
  };
  for (const Glyph& glyph : {Glyph{"BrevadoMailSendSecurelyButton", 105, 122, 24},
                             Glyph{"BrevadoAppointmentValidate", 16, 16, 32},
                             Glyph{"BrevadoMailConfiguration", 16, 16, 32}}) {
    SCOPED_TRACE(glyph.control);
    const ComPtr<IPictureDisp> picture = add_in->GetImage(glyph.control);
    ComPtr<IPicture> bitmap_picture;
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture.As(&bitmap_picture), S_OK);
    SHORT type = 0;
    OLE_HANDLE handle = 0;
    ASSERT_EQ(bitmap_picture->get_Type(&type), S_OK);
    EXPECT_EQ(type, PICTYPE_BITMAP);
    ASSERT_EQ(bitmap_picture->get_Handle(&handle), S_OK);
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof section,
                         &section),
              static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, glyph.width);
    EXPECT_EQ(section.dsBm.bmHeight, glyph.height);
    EXPECT_EQ(section.dsBm.bmBitsPixel, glyph.bits);
    if (glyph.bits == 32) {
      // The magenta background is transparent; the drawing is opaque.
      const auto* pixels = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
      const int count = glyph.width * glyph.height;
      EXPECT_EQ(pixels[0], 0u);
      EXPECT_TRUE(std::any_of(pixels, pixels + count,
                              [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; }));
      EXPECT_TRUE(std::all_of(pixels, pixels + count, [](std::uint32_t pixel) {
        return pixel >> 24 == 0xFF || pixel == 0;
      }));
    }
  }
}

TEST_F(OutlookHostTest, ItemSendWritesTheHeaderOnTheItemOutlookSends) {
  LoadAndConnect();
  add_in->StartupComplete();

  StandInMailItem* mail = Mail();
  EXPECT_FALSE(application->RaiseItemSend(mail, false));
  EXPECT_EQ(mail->property_accessor->properties[SecBypass], outlook::PropertyValue("true"));

  // A send that another add-in cancelled stays cancelled, and its mail gets no "true".
  StandInMailItem* cancelled = Mail();
  EXPECT_TRUE(application->RaiseItemSend(cancelled, true));
  EXPECT_FALSE(cancelled->property_accessor->properties.contains(SecBypass));
}

TEST_F(OutlookHostTest, ItemSendHandsOutlookTheCancelOfTheUsersAnswer) {
  SetDword(HKEY_CURRENT_USER, SettingsKey, L"CheckAttachments", 2);
  LoadAndConnect();
  add_in->StartupComplete();
  StandInMailItem* mail = Mail();
  mail->attachments->count = 1;

  const Robot user([&] { AnswerMessageBox(L"Controle op bijlage(n)", IDNO); });
  EXPECT_TRUE(application->RaiseItemSend(mail, false));
}

TEST_F(OutlookHostTest, AFailingHandlerShowsTheErrorBoxAndTheSendGoesOn) {
  SetDword(HKEY_CURRENT_USER, SettingsKey, L"CheckPrivacyKeywords", 1);
  LoadAndConnect();
  add_in->StartupComplete();
  StandInMailItem* mail = Mail();
  model->Fail("Mail.Body", DISP_E_EXCEPTION, "De inhoud is niet beschikbaar");

  const std::wstring text =
      ErrorBoxDuring([&] { EXPECT_FALSE(application->RaiseItemSend(mail, false)); });
  EXPECT_EQ(text.rfind(L"MorvaneBrevado error: the add-in has fired an exception.\r\n", 0), 0u)
      << Narrow(text);
  EXPECT_NE(text.find(L"De inhoud is niet beschikbaar"), std::wstring::npos);
  EXPECT_FALSE(mail->property_accessor->properties.contains(SecBypass));
}

// A mail headed for the secure route whose "false" Outlook refuses does not leave: Outlook
// gets the cancel, and the user the failure in the error box.
TEST_F(OutlookHostTest, AMailWhoseFalseCannotBeWrittenDoesNotLeave) {
  SetDword(HKEY_LOCAL_MACHINE, SettingsKey, L"SendSecure", 1);
  LoadAndConnect();
  add_in->StartupComplete();
  StandInMailItem* mail = Mail();
  model->Fail("PropertyAccessor.SetProperty", DISP_E_EXCEPTION, "Het item is alleen-lezen");

  const std::wstring text =
      ErrorBoxDuring([&] { EXPECT_TRUE(application->RaiseItemSend(mail, false)); });
  EXPECT_NE(text.find(L"Het item is alleen-lezen"), std::wstring::npos) << Narrow(text);
  EXPECT_FALSE(mail->property_accessor->properties.contains(SecBypass));
}

// Only Outlook's "property not found" is a mail without the header: a reading that fails
// otherwise leaves the "false" of "Veilig Verzenden" on the mail.
TEST_F(OutlookHostTest, AHeaderThatCannotBeReadIsLeftAsItIs) {
  LoadAndConnect();
  add_in->StartupComplete();
  StandInMailItem* mail = Mail();
  mail->property_accessor->properties[SecBypass] = std::string("false");
  model->Fail("PropertyAccessor.GetProperty", E_OUTOFMEMORY);

  EXPECT_FALSE(application->RaiseItemSend(mail, false));
  EXPECT_EQ(mail->property_accessor->properties[SecBypass], outlook::PropertyValue("false"));
}

// The dialog's close has the settings reloaded; the organisation has meanwhile hidden
// "Configuratie", which each ribbon is asked again for, its own entry only.
TEST_F(OutlookHostTest, TheReloadAfterTheConfigurationDialogHasEachRibbonAskAgain) {
  folder_->WriteFile(L"domains.txt", "zorg.example\n");
  LoadAndConnect();
  const LoadedRibbonUis ribbons = LoadRibbons();
  add_in->StartupComplete();
  SetDword(HKEY_LOCAL_MACHINE, SettingsKey, L"EnableConfiguration", 0);

  std::atomic<bool> returned = false;
  {
    const Robot user([&] {
      const HWND dialog = WaitForDialog(L"Configuratie");
      ASSERT_NE(dialog, nullptr);
      Click(FindWindowExW(dialog, nullptr, L"BUTTON", L"OK"));
      FailOnErrorBoxUntil(returned);
    });
    add_in->OnAction("BrevadoAppointmentConfiguration");
    returned = true;
  }
  EXPECT_EQ(ribbons.mail->invalidated, (std::vector<std::string>{"BrevadoMailConfiguration"}));
  EXPECT_EQ(ribbons.appointment->invalidated,
            (std::vector<std::string>{"BrevadoAppointmentConfiguration"}));
}

// A user's attachment mode stored as text stops every start. The configuration dialog
// reports it in its own error box, leaves the mode open to the user, and its OK stores the
// mode as a number, after which the settings load again without an error.
TEST_F(OutlookHostTest, TheConfigurationDialogMendsAUserSettingOfTheWrongType) {
  SetString(HKEY_CURRENT_USER, SettingsKey, L"CheckAttachments", L"2");
  LoadAndConnect();
  const std::wstring start_error = ErrorBoxDuring([&] { add_in->StartupComplete(); });
  EXPECT_NE(start_error.find(L"'CheckAttachments'"), std::wstring::npos) << Narrow(start_error);

  std::wstring form_error;
  bool mode_enabled = false;
  std::atomic<bool> returned = false;
  {
    const Robot user([&] {
      form_error = AnswerMessageBox(L"Configuratie", IDOK);
      const HWND dialog = WaitForDialog(L"Configuratie");
      ASSERT_NE(dialog, nullptr);
      const HWND mode = FindWindowExW(dialog, nullptr, L"COMBOBOX", nullptr);
      mode_enabled = IsWindowEnabled(mode) != FALSE;
      SendMessageW(mode, CB_SETCURSEL, 2, 0);
      Click(FindWindowExW(dialog, nullptr, L"BUTTON", L"OK"));
      FailOnErrorBoxUntil(returned);  // the reload after the dialog
    });
    add_in->OnAction("BrevadoMailConfiguration");
    returned = true;
  }
  EXPECT_EQ(form_error, L"Invalid data type for 'CheckAttachments'");
  EXPECT_TRUE(mode_enabled);
  DWORD mode = 0;
  DWORD size = sizeof mode;
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, SettingsKey, L"CheckAttachments", RRF_RT_REG_DWORD,
                         nullptr, &mode, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(mode, 2u);
}

// A profile whose settings key refuses every write: the dialog reports each close that
// cannot store and stays open while "OK" is used, its close box then ends it without storing,
// and the settings are reloaded as after any close (which fails as the dialog's reads did).
TEST_F(OutlookHostTest, AConfigurationDialogThatCannotStoreIsLeftByItsCloseBox) {
  LoadAndConnect();
  add_in->StartupComplete();
  const RefusingUserHive refusing_user_hive;

  std::vector<std::wstring> form_errors;
  bool open_after_ok = false;
  std::wstring reload_error;
  {
    const Robot user([&] {
      form_errors.push_back(AnswerMessageBox(L"Configuratie", IDOK));  // the open's reads
      const HWND dialog = WaitForDialog(L"Configuratie");
      ASSERT_NE(dialog, nullptr);
      const HWND ok = FindWindowExW(dialog, nullptr, L"BUTTON", L"OK");
      for (int attempt = 0; attempt < 2; ++attempt) {
        Click(ok);
        form_errors.push_back(AnswerMessageBox(L"Configuratie", IDOK));
      }
      open_after_ok = IsWindowVisible(dialog) != FALSE;
      PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
      reload_error = AnswerMessageBox(L"Error", IDOK);
    });
    add_in->OnAction("BrevadoMailConfiguration");
  }
  EXPECT_EQ(form_errors, std::vector<std::wstring>(3, L"Failed to set data for 'CheckRecipients'"));
  EXPECT_TRUE(open_after_ok);
  EXPECT_NE(reload_error.find(L"Failed to set data for 'CheckRecipients'"), std::wstring::npos)
      << Narrow(reload_error);
}

// What the loaded DLL answers COM's question whether it may be unloaded.
HRESULT DllCanUnloadNow() {
  const HMODULE server = GetModuleHandleW(L"MorvaneBrevado.dll");
  if (server == nullptr) {
    ADD_FAILURE() << "the DLL is not loaded";
    return E_FAIL;
  }
  const auto can_unload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
      reinterpret_cast<void*>(GetProcAddress(server, "DllCanUnloadNow")));
  return can_unload();
}

TEST_F(OutlookHostTest, ReleasesOutlookAndCanBeUnloadedOnceDisconnected) {
  LoadAndConnect();
  LoadRibbons();
  add_in->StartupComplete();
  add_in->Disconnect();
  add_in.reset();

  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

// The event sink's code is the DLL's: an Outlook that still holds the sink after the add-in
// has gone keeps the DLL loaded.
TEST_F(OutlookHostTest, StaysLoadedWhileOutlookStillHoldsTheEventSink) {
  LoadAndConnect();
  add_in->StartupComplete();
  Microsoft::WRL::ComPtr<IDispatch> sink = application->FirstSink();
  ASSERT_NE(sink, nullptr);
  add_in->Disconnect();
  add_in.reset();

  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  sink.Reset();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace brevado::testing
