// What the add-in object holds from its first connection to its last disconnection: the
// module with its services on Windows, the host layer around it, and its links to Outlook
// and Office.
#pragma once

#include <windows.h>

#include <oaidl.h>
#include <wrl/client.h>

#include <memory>
#include <string>
#include <string_view>

#include "addin/addin_host.h"
#include "addin/addin_module.h"
#include "addin/win32/check_domain_window.h"
#include "com/application_events.h"
#include "com/ribbon_callbacks.h"
#include "config/win32/configuration_window.h"
#include "core/lists.h"
#include "core/settings_store.h"
#include "core/win32/list_platform_win32.h"
#include "core/win32/registry_win32.h"
#include "ui/win32/message_boxes_win32.h"

namespace brevado::com {

class AddInSession {
 public:
  // application: Outlook's application object, as OnConnection passes it.
  explicit AddInSession(IDispatch* application);
  AddInSession(const AddInSession&) = delete;
  AddInSession& operator=(const AddInSession&) = delete;

  // The first call connects OutlookApp, reads Outlook's version, subscribes to its
  // application events and raises the module's start-up handler; later calls do nothing.
  void StartupComplete();

  std::string CustomUi(std::string_view ribbon_id) const { return host_.CustomUi(ribbon_id); }
  RibbonCallbacks& callbacks() { return callbacks_; }

 private:
  WindowsRegistry registry_;
  SettingsStore settings_{registry_};
  WindowsListPlatform list_platform_;
  ListSource lists_{settings_, list_platform_};
  WindowsMessageBoxes message_boxes_;
  Win32CheckDomainView check_domain_view_;
  Win32ConfigurationView configuration_view_;
  TAddInModule module_{
      {settings_, lists_, message_boxes_, check_domain_view_, configuration_view_}};
  AddInHost host_{module_, message_boxes_};
  RibbonCallbacks callbacks_{host_};
  Microsoft::WRL::ComPtr<IDispatch> application_;
  bool started_ = false;
  // Last, so that the subscription ends before the host goes.
  std::unique_ptr<ApplicationEvents> events_;
};

}  // namespace brevado::com
