// The subscription to Outlook's application events: a sink on the application's connection
// point for ApplicationEvents_11 that hands ItemSend to the host layer, with the item and
// Outlook's own by-reference Cancel. The other events pass unanswered.
#pragma once

#include <windows.h>

#include <oaidl.h>
#include <ocidl.h>
#include <wrl/client.h>

#include <memory>

#include "addin/addin_host.h"

namespace brevado::com {

class ApplicationEventSink;

class ApplicationEvents {
 public:
  // Null when the application offers no such events.
  static std::unique_ptr<ApplicationEvents> Subscribe(IDispatch* application, AddInHost& host);
  // Ends the subscription; the sink forgets the host even when Outlook keeps it.
  ~ApplicationEvents();
  ApplicationEvents(const ApplicationEvents&) = delete;
  ApplicationEvents& operator=(const ApplicationEvents&) = delete;

 private:
  ApplicationEvents(Microsoft::WRL::ComPtr<IConnectionPoint> point,
                    Microsoft::WRL::ComPtr<ApplicationEventSink> sink, DWORD cookie);

  Microsoft::WRL::ComPtr<IConnectionPoint> point_;
  Microsoft::WRL::ComPtr<ApplicationEventSink> sink_;
  DWORD cookie_;
};

}  // namespace brevado::com
