/*
 * Builds the customUI XML for one Office ribbon from the module's tabs and command hooks, and maps
 * ids from that XML back to their controls. RibbonXml turns Office's ribbon name back into a
 * RibbonSet, keeps only the tabs and commands that name it, and writes them through XmlWriter.
 * XmlWriter needs each Open to be followed by Attribute calls and then either End, or
 * BeginChildren and later a matching Close, so that the indentation depth stays right.
 * WriteControl recurses through nested controls and gives each split button an extra child button
 * whose id is the split button's id plus "Button"; Find accepts that suffixed id as the split
 * button itself.
 */
#include "addin/ribbon_xml.h"

#include <algorithm>
#include <array>

namespace brevado {

namespace {

// The 2006 schema: every Outlook version with a ribbon reads it.
constexpr std::string_view CustomUiNamespace =
    "http://schemas.microsoft.com/office/2006/01/customui";
// Appended to a split button's id to name its own button: a split button "Check" writes a child
// button "CheckButton".
constexpr std::string_view SplitButtonOwnButton = "Button";

// Searched by RibbonXml to turn Office's ribbon name into a set; a set missing here would never
// get XML.
constexpr std::array<RibbonSet, 3> AllRibbons = {
    RibbonSet::OutlookMailCompose, RibbonSet::OutlookAppointment, RibbonSet::OutlookMMSCompose2010};

bool Names(const std::vector<RibbonSet>& sets, RibbonSet ribbon) {
  return std::ranges::find(sets, ribbon) != sets.end();
}

// The tabs that show on ribbon, in their order.
std::vector<const RibbonTab*> TabsOn(std::span<const RibbonTab* const> tabs, RibbonSet ribbon) {
  std::vector<const RibbonTab*> shown;
  for (const RibbonTab* tab : tabs) {
    // Each tab is pushed at most once, so a tab named in both its general and its 2010 list still
    // shows once.
    if (Names(tab->ribbons, ribbon) || Names(tab->ribbons_2010, ribbon)) shown.push_back(tab);
  }
  return shown;
}

class XmlWriter {
 public:
  // Leaves the start tag open for attributes; End or BeginChildren must follow before the next
  // Open.
  void Open(std::string_view element) {
    Indent();
    text_ += "<";
    text_ += element;
  }
  void Attribute(std::string_view name, std::string_view value) {
    text_ += " ";
    text_ += name;
    text_ += "=\"";
    // Escapes the characters that could end the double-quoted value or start markup; apostrophes
    // pass unchanged because values are always in double quotes.
    for (const char c : value) {
      switch (c) {
        case '&':
          text_ += "&amp;";
          break;
        case '<':
          text_ += "&lt;";
          break;
        case '>':
          text_ += "&gt;";
          break;
        case '"':
          text_ += "&quot;";
          break;
        default:
          text_ += c;
      }
    }
    text_ += "\"";
  }
  // Ends the start tag of an element that has children.
  void BeginChildren() {
    text_ += ">\n";
    // Children's Open and Close calls then indent one level deeper.
    ++depth_;
  }
  void Close(std::string_view element) {
    // Decrements before indenting so the end tag lines up with its start tag; each Close pairs
    // with one BeginChildren.
    --depth_;
    Indent();
    text_ += "</";
    text_ += element;
    text_ += ">\n";
  }
  // Ends an element without children.
  void End() { text_ += "/>\n"; }

  // Moves the text out, so it is called once, after the last Close.
  std::string Take() { return std::move(text_); }

 private:
  // Two spaces per level: a tag at depth 3 is indented by 6 spaces.
  void Indent() { text_.append(static_cast<std::size_t>(depth_) * 2, ' '); }

  std::string text_;
  int depth_ = 0;
};

// A control whose handler may change its caption has Office ask for it.
void WriteLabel(XmlWriter& xml, const RibbonControl& control) {
  if (control.on_property_changing) {
    // Only the callback name goes into the XML, and Office then asks for the label at runtime
    // instead of reading a fixed one.
    xml.Attribute("getLabel", ribbon_callback::GetLabel);
  } else {
    xml.Attribute("label", control.caption);
  }
}

// What a button or menu shows of itself, and for a clickable one the click.
void WriteFace(XmlWriter& xml, const RibbonControl& control, std::string_view id, bool clickable) {
  xml.Attribute("id", id);
  WriteLabel(xml, control);
  // A zero width means the control has no glyph, so no image callback is named.
  if (control.glyph.width > 0) xml.Attribute("getImage", ribbon_callback::GetImage);
  // Menus pass false: only buttons, including a split button's own button, name onAction.
  if (clickable) xml.Attribute("onAction", ribbon_callback::OnAction);
}

void WriteSize(XmlWriter& xml, const RibbonControl& control) {
  xml.Attribute("size", control.size == RibbonControlSize::Large ? "large" : "normal");
}

std::string_view ElementName(RibbonControlKind kind) {
  switch (kind) {
    case RibbonControlKind::Group:
      return "group";
    case RibbonControlKind::SplitButton:
      return "splitButton";
    case RibbonControlKind::Menu:
      return "menu";
    case RibbonControlKind::Button:
      return "button";
  }
  return {};
}

// in_group: the control stands in a group, where it has a size; menu entries have none. A
// split button's caption, glyph and click belong to its own button, its first child.
void WriteControl(XmlWriter& xml, const RibbonControl& control, bool in_group) {
  const std::string_view element = ElementName(control.kind);
  xml.Open(element);
  switch (control.kind) {
    case RibbonControlKind::Group:
      // A group carries no glyph or click, only its id, its label and an optional place before a
      // built-in group.
      xml.Attribute("id", control.id);
      WriteLabel(xml, control);
      if (!control.insert_before_id_mso.empty()) {
        xml.Attribute("insertBeforeMso", control.insert_before_id_mso);
      }
      break;
    case RibbonControlKind::SplitButton:
      // The split button element carries only its id; its caption, glyph and click go on its own
      // button, written below.
      xml.Attribute("id", control.id);
      break;
    case RibbonControlKind::Menu:
    case RibbonControlKind::Button:
      WriteFace(xml, control, control.id, control.kind == RibbonControlKind::Button);
      break;
  }
  // True only for a group's direct children; the controls at tab level and the entries of menus
  // and split buttons get no size.
  if (in_group) WriteSize(xml, control);
  // Every control names GetVisible, so visibility is always asked for at runtime and the visible
  // field is never written into the XML.
  xml.Attribute("getVisible", ribbon_callback::GetVisible);
  if (control.kind == RibbonControlKind::Button) {
    xml.End();
    return;
  }
  xml.BeginChildren();
  if (control.kind == RibbonControlKind::SplitButton) {
    xml.Open("button");
    // The own button is always clickable, although the split button element has no onAction.
    WriteFace(xml, control, control.id + std::string(SplitButtonOwnButton), true);
    xml.End();
  }
  for (const RibbonControl& child : control.controls) {
    // Children get a size only when their parent is a group.
    WriteControl(xml, child, control.kind == RibbonControlKind::Group);
  }
  xml.Close(element);
}

// Depth-first in document order, so with duplicate ids the earliest control wins.
const RibbonControl* Find(const RibbonControl& control, std::string_view id) {
  if (control.id == id) return &control;
  // Matches the split button's own button: with a split button "Check", the id "CheckButton"
  // returns the split button, whose caption, glyph and click that button shows.
  if (control.kind == RibbonControlKind::SplitButton && id.size() > control.id.size() &&
      id.substr(0, control.id.size()) == control.id &&
      id.substr(control.id.size()) == SplitButtonOwnButton) {
    return &control;
  }
  for (const RibbonControl& child : control.controls) {
    if (const RibbonControl* found = Find(child, id)) return found;
  }
  return nullptr;
}

}  // namespace

std::string_view RibbonId(RibbonSet set) {
  switch (set) {
    case RibbonSet::OutlookMailCompose:
      return "Microsoft.Outlook.Mail.Compose";
    case RibbonSet::OutlookAppointment:
      return "Microsoft.Outlook.Appointment";
    case RibbonSet::OutlookMMSCompose2010:
      return "Microsoft.OMS.MMS.Compose";
  }
  return {};
}

std::string RibbonXml(std::span<const RibbonTab* const> tabs,
                      std::span<const RibbonCommand* const> commands, std::string_view ribbon_id) {
  // Compares Office's name with each set's RibbonId; an unknown name gives empty XML.
  const auto ribbon = std::ranges::find(AllRibbons, ribbon_id, RibbonId);
  if (ribbon == AllRibbons.end()) return {};
  const std::vector<const RibbonTab*> shown_tabs = TabsOn(tabs, *ribbon);
  std::vector<const RibbonCommand*> hooked_commands;
  for (const RibbonCommand* command : commands) {
    if (Names(command->ribbons, *ribbon)) hooked_commands.push_back(command);
  }
  // Empty text rather than an empty customUI element when nothing targets this ribbon.
  if (shown_tabs.empty() && hooked_commands.empty()) return {};

  XmlWriter xml;
  xml.Open("customUI");
  xml.Attribute("xmlns", CustomUiNamespace);
  xml.Attribute("onLoad", ribbon_callback::OnLoad(*ribbon));
  xml.BeginChildren();
  // Hooks are written before the ribbon element, the order the customUI schema requires.
  if (!hooked_commands.empty()) {
    xml.Open("commands");
    xml.BeginChildren();
    for (const RibbonCommand* command : hooked_commands) {
      xml.Open("command");
      xml.Attribute("idMso", command->id_mso);
      // Toggle commands get the callback that also receives the pressed state.
      xml.Attribute("onAction", command->control_type == RibbonCommandType::ToggleButton
                                    ? ribbon_callback::OnToggleCommand
                                    : ribbon_callback::OnCommand);
      xml.End();
    }
    xml.Close("commands");
  }
  if (!shown_tabs.empty()) {
    xml.Open("ribbon");
    xml.BeginChildren();
    xml.Open("tabs");
    xml.BeginChildren();
    for (const RibbonTab* tab : shown_tabs) {
      xml.Open("tab");
      xml.Attribute("idMso", tab->id_mso);
      xml.BeginChildren();
      // Tab-level controls are written with in_group false, so groups get no size attribute.
      for (const RibbonControl& control : tab->controls) WriteControl(xml, control, false);
      xml.Close("tab");
    }
    xml.Close("tabs");
    xml.Close("ribbon");
  }
  xml.Close("customUI");
  return xml.Take();
}

bool RibbonHolds(std::span<const RibbonTab* const> tabs, RibbonSet ribbon, std::string_view id) {
  // Searches only the tabs that show on ribbon, so an id from another ribbon's XML gives false.
  return FindRibbonControl(TabsOn(tabs, ribbon), id) != nullptr;
}

const RibbonControl* FindRibbonControl(std::span<const RibbonTab* const> tabs,
                                       std::string_view id) {
  // Searches every tab passed, whichever ribbons it is on.
  for (const RibbonTab* tab : tabs) {
    for (const RibbonControl& control : tab->controls) {
      if (const RibbonControl* found = Find(control, id)) return found;
    }
  }
  return nullptr;
}

}  // namespace brevado
