#include "config/configuration.h"

#include "config/configuration_layout.h"
#include "core/constants.h"

namespace brevado {

namespace {

namespace layout = configuration_layout;

// The two layouts: the notice takes 26 pixels more, and "OK" and the link move below it.
constexpr int PlainHeight = 364;
constexpr int PlainButtonTop = 295;
constexpr int PlainLinkTop = 300;
constexpr int NoticeHeight = 390;
constexpr int NoticeButtonTop = 320;
constexpr int NoticeLinkTop = 325;

constexpr std::string_view InvalidLocationCaption = "Ongeldige locatie";
constexpr std::string_view NoDomainListQuestion =
    "Er kan geen lijst met veilige domeinen worden opgehaald van de opgegeven locatie, wilt u "
    "de configuratie toch opslaan?";
constexpr std::string_view NoPrivacyListQuestion =
    "Er kan geen lijst met privacy gevoelige worden opgehaald van de opgegeven locatie, wilt u "
    "de configuratie toch opslaan?";

// A caption that marks a setting is one of two fixed texts, set whole: a dialog shown twice
// never stars a caption twice.
std::string MarkedCaption(std::string_view caption, bool managed) {
  std::string text(caption);
  if (managed) text += " *";
  return text;
}

}  // namespace

TConfiguration::TConfiguration(ConfigurationServices services)
    : Height(PlainHeight),
      Edit1{std::string(layout::Edit1.text)},
      Label1{std::string(layout::Label1.text)},
      Button1{layout::Button1.bounds.top},
      CheckBox1{std::string(layout::CheckBox1.text)},
      HTMLabel2{layout::HTMLabel2.bounds.top},
      Label2{std::string(layout::Label2.text)},
      Edit2{std::string(layout::Edit2.text)},
      CheckBox2{std::string(layout::CheckBox2.text)},
      CheckBox4{std::string(layout::CheckBox4.text)},
      Label3{std::string(layout::Label3.text)},
      Label4{std::string(layout::Label4.text), layout::Label4.visible},
      services_(services) {}

void TConfiguration::HandleShow() {
  try {
    FormShow();
  } catch (const std::exception& error) {
    ReportError(error);
  }
}

bool TConfiguration::HandleCloseAttempt(ModalResult attempt) {
  if (store_failed_ && attempt != ModalResult::Ok) return true;
  TCloseAction action = TCloseAction::caHide;
  try {
    FormClose(action);
  } catch (const std::exception& error) {
    ReportError(error);
    return false;
  }
  return action != TCloseAction::caNone;
}

void TConfiguration::FormShow() {
  HideNotice();
  // Each control is unlocked once it is known to be the user's, before its value is read:
  // when filling stops at an error, the control whose value could not be read stays open, so
  // that the close stores it anew with the right type, while the controls never reached stay
  // locked and the close leaves their settings as they are.
  for (bool* enabled : {&CheckBox1.Enabled, &CheckBox2.Enabled, &ComboBox1.Enabled,
                        &CheckBox4.Enabled, &Edit1.Enabled, &Edit2.Enabled}) {
    *enabled = false;
  }
  FillSwitch(SettingCheckRecipients, layout::CheckBox1.text, CheckBox1);
  FillSwitch(SettingCheckPrivacyKeywords, layout::CheckBox2.text, CheckBox2);
  FillAttachmentCheck();
  FillSwitch(SettingMarkSecuredEmailSend, layout::CheckBox4.text, CheckBox4);
  FillLocation(SettingDomainBookLocation, DefaultDomainListUrl, layout::Label1.text, Label1, Edit1);
  FillLocation(SettingPrivacyKeywordsLocation, DefaultPrivacyListUrl, layout::Label2.text, Label2,
               Edit2);
}

void TConfiguration::FillSwitch(std::string_view name, std::string_view caption,
                                CheckBox& check_box) {
  SettingsStore& settings = services_.settings;
  const bool managed = settings.IsManagedSetting(name);
  if (managed) ShowNotice();
  check_box.Caption = MarkedCaption(caption, managed);
  check_box.Enabled = !managed;
  check_box.Checked = managed ? settings.ReadManagedBool(name) : settings.ReadUserBool(name, false);
}

void TConfiguration::FillAttachmentCheck() {
  SettingsStore& settings = services_.settings;
  const bool managed = settings.IsManagedSetting(SettingCheckAttachments);
  if (managed) ShowNotice();
  Label3.Caption = MarkedCaption(layout::Label3.text, managed);
  ComboBox1.Enabled = !managed;
  ComboBox1.ItemIndex =
      NormalizeAttachmentCheck(managed ? settings.ReadManagedInteger(SettingCheckAttachments)
                                       : settings.ReadUserInteger(SettingCheckAttachments, 0));
}

// A location is managed only by a non-empty string: an empty one leaves it to the user.
void TConfiguration::FillLocation(std::string_view name, std::string_view default_location,
                                  std::string_view caption, Label& label, Edit& edit) {
  SettingsStore& settings = services_.settings;
  const std::string managed_location = settings.ReadManagedString(name);
  const bool managed = !managed_location.empty();
  if (managed) ShowNotice();
  label.Caption = MarkedCaption(caption, managed);
  edit.Enabled = !managed;
  edit.Text = managed ? managed_location : settings.ReadUserString(name, default_location);
}

void TConfiguration::FormClose(TCloseAction& Action) {
  if (RefusesLocation(Edit1, &ListSource::GetSafeDomainList, NoDomainListQuestion)) {
    Action = TCloseAction::caNone;
  }
  if (Action != TCloseAction::caNone &&
      RefusesLocation(Edit2, &ListSource::GetPrivacyKeywordList, NoPrivacyListQuestion)) {
    Action = TCloseAction::caNone;
  }
  if (Action == TCloseAction::caNone) return;

  try {
    StoreSettings();
  } catch (const RegistryError&) {
    store_failed_ = true;
    throw;
  }
}

// Every control the user may edit, changed or not; a location as typed.
void TConfiguration::StoreSettings() {
  SettingsStore& settings = services_.settings;
  if (Edit1.Enabled) settings.WriteUserString(SettingDomainBookLocation, Edit1.Text);
  if (CheckBox1.Enabled) settings.WriteUserBool(SettingCheckRecipients, CheckBox1.Checked);
  if (Edit2.Enabled) settings.WriteUserString(SettingPrivacyKeywordsLocation, Edit2.Text);
  if (CheckBox2.Enabled) settings.WriteUserBool(SettingCheckPrivacyKeywords, CheckBox2.Checked);
  if (ComboBox1.Enabled) settings.WriteUserInteger(SettingCheckAttachments, ComboBox1.ItemIndex);
  if (CheckBox4.Enabled) settings.WriteUserBool(SettingMarkSecuredEmailSend, CheckBox4.Checked);
}

// Only a location the user may edit and has not left empty is fetched, bypassing the list
// copy, whether or not its check is ticked.
bool TConfiguration::RefusesLocation(const Edit& edit, FetchList fetch, std::string_view question) {
  if (edit.Text.empty() || !edit.Enabled) return false;
  if (!(services_.lists.*fetch)(edit.Text, false).empty()) return false;
  return services_.message_boxes.MessageBox(question, InvalidLocationCaption,
                                            mb::IconQuestion | mb::YesNo) == mb::IdNo;
}

void TConfiguration::HideNotice() {
  Height = PlainHeight;
  Label4.Visible = false;
  HTMLabel2.Top = PlainLinkTop;
  Button1.Top = PlainButtonTop;
}

void TConfiguration::ShowNotice() {
  if (Label4.Visible) return;
  Height = NoticeHeight;
  Label4.Visible = true;
  HTMLabel2.Top = NoticeLinkTop;
  Button1.Top = NoticeButtonTop;
}

void TConfiguration::ReportError(const std::exception& error) {
  services_.message_boxes.MessageBox(error.what(), layout::Caption, mb::Ok | mb::IconError);
}

}  // namespace brevado
