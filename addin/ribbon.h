// The ribbon components of the add-in module as data: what the host layer turns into the
// ribbon's XML, and the handlers it raises when Office calls back.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace brevado {

// The Office windows whose ribbon carries a component.
enum class RibbonSet {
  OutlookMailCompose,     // "Microsoft.Outlook.Mail.Compose"
  OutlookAppointment,     // "Microsoft.Outlook.Appointment"
  OutlookMMSCompose2010,  // "Microsoft.OMS.MMS.Compose", Outlook 2010 only
};

enum class RibbonControlKind { Group, SplitButton, Menu, Button };
enum class RibbonControlSize { Regular, Large };

// The properties Office asks a control for; Visible first.
enum class RibbonPropertyType { Visible, Caption, KeyTip, ScreenTip, SuperTip };
using RibbonPropertyValue = std::variant<bool, std::string>;

// A glyph drawn by the host layer: its size and whether magenta is its transparent colour.
struct RibbonGlyph {
  int width = 0;
  int height = 0;
  bool magenta_transparent = false;
};

struct RibbonControl {
  RibbonControlKind kind = RibbonControlKind::Button;
  std::string id{};  // unique per control
  std::string caption{};
  RibbonControlSize size = RibbonControlSize::Regular;
  std::string insert_before_id_mso{};  // groups only
  bool visible = true;
  RibbonGlyph glyph{};
  std::vector<RibbonControl> controls{};  // reached by position

  std::function<void()> on_click{};
  // Raised when Office asks for a property; the handler may replace value.
  std::function<void(RibbonPropertyType, RibbonPropertyValue& value)> on_property_changing{};
};

// A group (and what it holds) on one of Outlook's own tabs.
struct RibbonTab {
  std::string id_mso;
  std::vector<RibbonSet> ribbons;
  std::vector<RibbonSet> ribbons_2010;
  std::vector<RibbonControl> controls;
};

enum class RibbonCommandType { Button, ToggleButton };

// A hook on a built-in command: raised before it runs; cancel left false lets it run.
struct RibbonCommand {
  std::string id_mso;
  RibbonCommandType control_type = RibbonCommandType::Button;
  std::vector<RibbonSet> ribbons;
  std::function<void(bool pressed, bool& cancel)> on_action;
};

// Asks Office to query a control again; does nothing before the ribbon has loaded.
class RibbonUi {
 public:
  virtual ~RibbonUi() = default;
  virtual void InvalidateControl(const std::string& id) = 0;
};

}  // namespace brevado
