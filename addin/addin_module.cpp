#include "addin/addin_module.h"

#include <utility>
#include <vector>

#include "core/constants.h"

namespace brevado {

namespace {

RibbonControl Control(RibbonControlKind kind, std::string id, std::string caption) {
  RibbonControl control;
  control.kind = kind;
  control.id = std::move(id);
  control.caption = std::move(caption);
  return control;
}

// The ribbon of every window the tab appears in shows the same group: "Veilig Verzenden"
// with its menu of "Valideer" and "Configuratie". The ids only have to be unique, so they
// carry the window they belong to.
RibbonControl BrevadoGroup(const std::string& window, std::string insert_before_id_mso) {
  const std::string id = "Brevado" + window;
  const RibbonGlyph menu_glyph{.width = 16, .height = 16, .magenta_transparent = true};

  RibbonControl validate = Control(RibbonControlKind::Button, id + "Validate", "Valideer");
  validate.glyph = menu_glyph;
  RibbonControl configure =
      Control(RibbonControlKind::Button, id + "Configuration", "Configuratie");
  configure.glyph = menu_glyph;

  RibbonControl menu = Control(RibbonControlKind::Menu, id + "Menu", "adxRibbonMenu2");
  menu.controls = {std::move(validate), std::move(configure)};

  RibbonControl send_securely =
      Control(RibbonControlKind::SplitButton, id + "SendSecurely", "Veilig Verzenden");
  send_securely.size = RibbonControlSize::Large;
  send_securely.glyph = {.width = 105, .height = 122, .magenta_transparent = false};
  send_securely.controls = {std::move(menu)};

  RibbonControl group = Control(RibbonControlKind::Group, id + "Group", "Brevado");
  group.insert_before_id_mso = std::move(insert_before_id_mso);
  group.controls = {std::move(send_securely)};
  return group;
}

RibbonTab Tab(std::string id_mso, std::vector<RibbonSet> ribbons,
              std::vector<RibbonSet> ribbons_2010, RibbonControl group) {
  RibbonTab tab;
  tab.id_mso = std::move(id_mso);
  tab.ribbons = std::move(ribbons);
  tab.ribbons_2010 = std::move(ribbons_2010);
  tab.controls = {std::move(group)};
  return tab;
}

RibbonCommand Command(std::string id_mso, RibbonCommandType control_type) {
  RibbonCommand command;
  command.id_mso = std::move(id_mso);
  command.control_type = control_type;
  command.ribbons = {RibbonSet::OutlookAppointment};
  return command;
}

// The group's controls by position: the tab's first control is the group, the group's
// first the split button, the split button's first the menu, which holds "Valideer" and
// "Configuratie".
RibbonControl& Group(RibbonTab& tab) { return tab.controls.at(0); }
RibbonControl& SplitButton(RibbonTab& tab) { return Group(tab).controls.at(0); }
RibbonControl& ValidateEntry(RibbonTab& tab) {
  return SplitButton(tab).controls.at(0).controls.at(0);
}
RibbonControl& ConfigurationEntry(RibbonTab& tab) {
  return SplitButton(tab).controls.at(0).controls.at(1);
}

// A setting the user may edit: the organisation's value when it sets one, else the user's.
bool ReadEffectiveBool(SettingsStore& settings, std::string_view name) {
  return settings.IsManagedSetting(name) ? settings.ReadManagedBool(name)
                                         : settings.ReadUserBool(name, false);
}

std::int32_t ReadEffectiveInteger(SettingsStore& settings, std::string_view name) {
  return settings.IsManagedSetting(name) ? settings.ReadManagedInteger(name)
                                         : settings.ReadUserInteger(name, 0);
}

}  // namespace

TAddInModule::TAddInModule(AddInServices services)
    : adxRibbonTab1(Tab("TabNewMailMessage", {RibbonSet::OutlookMailCompose},
                        {RibbonSet::OutlookMMSCompose2010},
                        BrevadoGroup("Mail", "GroupClipboard"))),
      adxRibbonTab2(Tab("TabAppointment", {RibbonSet::OutlookAppointment}, {},
                        BrevadoGroup("Appointment", "GroupActions"))),
      adxRibbonCommand1(Command("InviteAttendees", RibbonCommandType::ToggleButton)),
      adxRibbonCommand2(Command("CancelInvitation", RibbonCommandType::Button)),
      services_(services) {
  SplitButton(adxRibbonTab1).on_click = [this] { adxRibbonTab1Controls0Controls0Click(); };
  ValidateEntry(adxRibbonTab1).on_click = [this] {
    adxRibbonTab1Controls0Controls0Controls0Controls0Click();
  };
  Group(adxRibbonTab2).on_property_changing = [this](RibbonPropertyType property_type,
                                                     RibbonPropertyValue& value) {
    adxRibbonTab2Controls0PropertyChanging(property_type, value);
  };
  SplitButton(adxRibbonTab2).on_click = [this] { adxRibbonTab2Controls0Controls0Click(); };
  ValidateEntry(adxRibbonTab2).on_click = [this] {
    adxRibbonTab2Controls0Controls0Controls0Controls0Click();
  };
  for (RibbonTab* tab : {&adxRibbonTab1, &adxRibbonTab2}) {
    ConfigurationEntry(*tab).on_click = [this] {
      adxRibbonTab1Controls0Controls0Controls0Controls1Click();
    };
  }
  adxRibbonCommand1.on_action = [this](bool pressed, bool& cancel) {
    adxRibbonCommand1Action(pressed, cancel);
  };
  adxRibbonCommand2.on_action = [this](bool pressed, bool& cancel) {
    adxRibbonCommand2Action(pressed, cancel);
  };
}

void TAddInModule::adxCOMAddInModuleAddInInitialize() {
  LoadSettings();
  AllRecipients.clear();
  SetSecureHeaderMeeting = false;
}

void TAddInModule::LoadSettings() {
  SettingsStore& settings = services_.settings;

  CheckDomainOnSend = ReadEffectiveBool(settings, SettingCheckRecipients);
  CheckPrivacyKeywords = ReadEffectiveBool(settings, SettingCheckPrivacyKeywords);
  CheckAttachments =
      NormalizeAttachmentCheck(ReadEffectiveInteger(settings, SettingCheckAttachments));
  MarkSecuredSendEmails = ReadEffectiveBool(settings, SettingMarkSecuredEmailSend);

  // Fetched whether or not the check is on. Each line is a pattern of its own, so nothing in
  // it is escaped.
  PrivacyKeyWords = services_.lists.GetPrivacyKeywordList("", true);
  if (!PrivacyKeyWords.empty()) PrivacyKeyWords = Implode("|", Explode("\n", PrivacyKeyWords));
  // A list of plain words gets its scan here, on a changed list, rather than at the next send.
  if (CheckPrivacyKeywords && !PrivacyKeyWords.empty()) PreparedKeywords();

  // Only the organisation decides on these two; the user's hive is not consulted.
  for (RibbonTab* tab : {&adxRibbonTab1, &adxRibbonTab2}) {
    SetVisible(ConfigurationEntry(*tab), settings.ReadManagedBool(SettingEnableConfiguration));
  }
  SendSecure = false;
  if (settings.IsManagedSetting(SettingSendSecure)) {
    SendSecure = settings.ReadManagedBool(SettingSendSecure);
  }
}

const KeywordMatcher& TAddInModule::PreparedKeywords() {
  if (!prepared_keywords_ || prepared_keywords_->pattern() != PrivacyKeyWords) {
    prepared_keywords_.emplace(PrivacyKeyWords);
  }
  return *prepared_keywords_;
}

void TAddInModule::SetVisible(RibbonControl& control, bool visible) {
  if (control.visible == visible) return;
  control.visible = visible;
  Invalidate(control);
}

void TAddInModule::Invalidate(const RibbonControl& control) {
  if (ribbon_ui != nullptr) ribbon_ui->InvalidateControl(control.id);
}

std::string AddInErrorText(std::string_view message) {
  std::string text(TAddInModule::AddInName);
  text += " error: the add-in has fired an exception.\r\n";
  text += message;
  return text;
}

}  // namespace brevado
