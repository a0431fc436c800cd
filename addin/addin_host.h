// What the add-in framework does for the module, apart from COM: it connects the module to
// Outlook, hands Office the module's ribbon, raises the module's handlers when Office or
// Outlook calls back, and shows every exception that leaves a handler in its error box, after
// which Office or Outlook carries on as if the handler had ended normally.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "addin/addin_module.h"
#include "addin/loaded_ribbons.h"

namespace brevado {

class AddInHost {
 public:
  AddInHost(TAddInModule& module, MessageBoxes& message_boxes);

  // Once Outlook's start-up is complete: OutlookApp and HostMajorVersion from Outlook's
  // version text ("16.0.0.17928" gives 16), then, after the host has subscribed to Outlook's
  // events, the module's start-up handler.
  void ConnectOutlook(std::shared_ptr<outlook::Application> application, std::string_view version);
  void AddInInitialize();

  // The ribbon XML for one of Office's ribbons; empty when the module has nothing for it.
  std::string CustomUi(std::string_view ribbon_id) const;
  // Office has loaded a ribbon: from now on the module can have it ask again, for the
  // controls of that ribbon's XML.
  void RibbonLoaded(RibbonSet ribbon, std::unique_ptr<RibbonUi> ribbon_ui);
  // The control of a ribbon id, null for an id that is not the module's.
  const RibbonControl* Control(std::string_view id) const;

  // Office's questions and clicks, by the control's ribbon id.
  bool GetVisible(std::string_view id);
  std::string GetLabel(std::string_view id);
  // A click that comes while a click handler runs is ignored.
  void Click(std::string_view id);
  // A hooked built-in command: gives the cancel-default answer; false lets it run.
  bool CommandAction(std::string_view id_mso, bool pressed);

  // Outlook's item-send event; cancel true stops the send.
  void ItemSend(const std::shared_ptr<outlook::Item>& item, bool& cancel);

 private:
  template <typename Handler>
  void Raise(Handler&& handler);
  RibbonPropertyValue AskProperty(const RibbonControl& control, RibbonPropertyType type,
                                  RibbonPropertyValue stored);

  TAddInModule& module_;
  MessageBoxes& message_boxes_;
  LoadedRibbons loaded_ribbons_;
  bool clicking_ = false;
};

// The major version in Outlook's version text; 0 when the text does not start with one.
std::int32_t MajorVersion(std::string_view version);

}  // namespace brevado
