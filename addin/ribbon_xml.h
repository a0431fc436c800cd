// The ribbon XML that the host layer hands Office for one of its ribbons, built from the
// module's ribbon components, and the callbacks through which Office then asks for what the
// XML leaves open and reports clicks.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "addin/ribbon.h"

namespace brevado {

// The callbacks the XML names; Office calls them by these names through IDispatch.
namespace ribbon_callback {
// (ribbon) One for each ribbon, so that the IRibbonUI that Office passes is known to be the
// one of that ribbon's XML.
constexpr std::string_view OnLoad(RibbonSet ribbon) {
  switch (ribbon) {
    case RibbonSet::OutlookMailCompose:
      return "RibbonOnLoadMailCompose";
    case RibbonSet::OutlookAppointment:
      return "RibbonOnLoadAppointment";
    case RibbonSet::OutlookMMSCompose2010:
      return "RibbonOnLoadMMSCompose";
  }
  return {};
}
inline constexpr std::string_view GetVisible = "RibbonGetVisible";  // (control) -> bool
inline constexpr std::string_view GetLabel = "RibbonGetLabel";      // (control) -> text
inline constexpr std::string_view GetImage = "RibbonGetImage";      // (control) -> picture
inline constexpr std::string_view OnAction = "RibbonOnAction";      // (control)
inline constexpr std::string_view OnCommand = "RibbonOnCommand";    // (control, &cancel)
inline constexpr std::string_view OnToggleCommand =
    "RibbonOnToggle";  // (control, pressed, &cancel)
}  // namespace ribbon_callback

// Office's name of the ribbon of a kind of window.
std::string_view RibbonId(RibbonSet set);

// The XML of the components whose ribbon sets name ribbon_id; the empty text when there
// are none. A set that only Outlook 2010 has counts like any other: no other version asks
// for its ribbon.
std::string RibbonXml(std::span<const RibbonTab* const> tabs,
                      std::span<const RibbonCommand* const> commands, std::string_view ribbon_id);

// Whether the XML of ribbon has a control with that id: Office knows no other ids of it.
bool RibbonHolds(std::span<const RibbonTab* const> tabs, RibbonSet ribbon, std::string_view id);

// The control that an id of the XML stands for; null for an id the XML does not have. A
// split button is two elements in the XML: the split button itself and its own button, which
// carries the caption, the glyph and the click.
const RibbonControl* FindRibbonControl(std::span<const RibbonTab* const> tabs, std::string_view id);

}  // namespace brevado
