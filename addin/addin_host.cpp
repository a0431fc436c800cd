/*
 * Links the add-in module to Outlook and Office, and is where every module handler is raised.
 * Raise runs a handler and turns any exception into an error box, so the caller carries on as if
 * the handler had ended normally. Ribbon controls are looked up by id across both tabs. Visibility
 * and label questions pass the stored value through the control's property handler.
 */
#include "addin/addin_host.h"

#include <array>
#include <charconv>
#include <exception>
#include <utility>

#include "addin/ribbon_xml.h"
#include "core/scope_exit.h"

namespace brevado {

namespace {

constexpr std::string_view ErrorCaption = "Error";

std::array<const RibbonTab*, 2> Tabs(const TAddInModule& module) {
  return {&module.adxRibbonTab1, &module.adxRibbonTab2};
}

}  // namespace

// Returns at once when the handler ends normally, so the error box is shown only after an
// exception.
template <typename Handler>
void AddInHost::Raise(Handler&& handler) {
  std::string message;
  try {
    handler();
    return;
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = "unknown exception";
  }
  message_boxes_.MessageBox(AddInErrorText(message), ErrorCaption, mb::Ok | mb::IconError);
}

AddInHost::AddInHost(TAddInModule& module, MessageBoxes& message_boxes)
    : module_(module), message_boxes_(message_boxes), loaded_ribbons_(Tabs(module)) {}

// Parses only the text before the first dot. "16x.0" gives 0 because the parse stops short of the
// end, and "" gives 0 because there are no digits to parse.
std::int32_t MajorVersion(std::string_view version) {
  const std::string_view major = version.substr(0, version.find('.'));
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(major.data(), major.data() + major.size(), number);
  return error == std::errc() && end == major.data() + major.size() ? number : 0;
}

void AddInHost::ConnectOutlook(std::shared_ptr<outlook::Application> application,
                               std::string_view version) {
  module_.OutlookApp = std::move(application);
  module_.HostMajorVersion = MajorVersion(version);
}

void AddInHost::AddInInitialize() {
  Raise([&] { module_.adxCOMAddInModuleAddInInitialize(); });
}

std::string AddInHost::CustomUi(std::string_view ribbon_id) const {
  const std::array<const RibbonCommand*, 2> commands{&module_.adxRibbonCommand1,
                                                     &module_.adxRibbonCommand2};
  return RibbonXml(Tabs(module_), commands, ribbon_id);
}

// Each loaded ribbon is added to the one LoadedRibbons that this host owns, and the module is
// pointed at it. The module therefore reaches every loaded ribbon through one pointer that lives
// as long as the host.
void AddInHost::RibbonLoaded(RibbonSet ribbon, std::unique_ptr<RibbonUi> ribbon_ui) {
  loaded_ribbons_.Add(ribbon, std::move(ribbon_ui));
  module_.ribbon_ui = &loaded_ribbons_;
}

const RibbonControl* AddInHost::Control(std::string_view id) const {
  return FindRibbonControl(Tabs(module_), id);
}

bool AddInHost::GetVisible(std::string_view id) {
  const RibbonControl* control = Control(id);
  // An id that belongs to no control of the module stays visible.
  if (control == nullptr) return true;
  const RibbonPropertyValue value =
      AskProperty(*control, RibbonPropertyType::Visible, control->visible);
  // The handler may store a value of another type; a non-bool answer falls back to the control's
  // own Visible.
  const bool* visible = std::get_if<bool>(&value);
  return visible != nullptr ? *visible : control->visible;
}

std::string AddInHost::GetLabel(std::string_view id) {
  const RibbonControl* control = Control(id);
  if (control == nullptr) return {};
  const RibbonPropertyValue value =
      AskProperty(*control, RibbonPropertyType::Caption, control->caption);
  const std::string* label = std::get_if<std::string>(&value);
  return label != nullptr ? *label : control->caption;
}

void AddInHost::Click(std::string_view id) {
  const RibbonControl* control = Control(id);
  // Stops a second click from starting while a handler runs, for example from a dialog that
  // handler shows. The ScopeExit clears the flag however the handler ends.
  if (control == nullptr || !control->on_click || clicking_) return;
  clicking_ = true;
  const ScopeExit click_ended([&] { clicking_ = false; });
  Raise(control->on_click);
}

bool AddInHost::CommandAction(std::string_view id_mso, bool pressed) {
  bool cancel = false;
  // Only the first command with a matching id is raised. When there is no match or no handler,
  // cancel stays false and Office runs the command.
  for (const RibbonCommand* command : {&module_.adxRibbonCommand1, &module_.adxRibbonCommand2}) {
    if (command->id_mso == id_mso) {
      if (command->on_action) Raise([&] { command->on_action(pressed, cancel); });
      break;
    }
  }
  return cancel;
}

void AddInHost::ItemSend(const std::shared_ptr<outlook::Item>& item, bool& cancel) {
  Raise([&] { module_.adxOutlookAppEvents1ItemSend(item, cancel); });
}

// Office's question goes to the control's handler, which may replace the stored value; the
// answer is the value as it stands, also when the handler fails.
RibbonPropertyValue AddInHost::AskProperty(const RibbonControl& control, RibbonPropertyType type,
                                           RibbonPropertyValue stored) {
  if (control.on_property_changing) {
    Raise([&] { control.on_property_changing(type, stored); });
  }
  return stored;
}

}  // namespace brevado
