// What Outlook offers an add-in besides its object model, as stand-in COM objects: an
// application object with a version and Outlook's application events, and the ribbon's
// controls and IRibbonUI that Office passes to ribbon callbacks.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>
#include <wrl/client.h>

#include <set>
#include <string>
#include <vector>

#include "tests/host/outlook_object_model.h"

namespace brevado::testing {

class ApplicationEventsPoint;

// The application object, raising ItemSend to the sinks advised on its connection point for
// ApplicationEvents_11, as Outlook does.
class StandInOutlookApplication final : public StandInApplication {
 public:
  StandInOutlookApplication(std::shared_ptr<DispatchJournal> journal, std::string name);

  std::string version = "16.0.0.17928";

  // Raises ItemSend(item, Cancel) with Cancel as given; gives Cancel as the sinks left it.
  bool RaiseItemSend(IDispatch* item, bool cancel);
  std::size_t SinkCount() const;
  // The sink advised first, as Outlook holds it; null when none is advised.
  Microsoft::WRL::ComPtr<IDispatch> FirstSink() const;

 private:
  IUnknown* Interface(REFIID interface_id) override;

  Microsoft::WRL::ComPtr<ApplicationEventsPoint> events_;
};

// An IRibbonControl as Office passes it to a callback.
class StandInRibbonControl final : public DispatchObject {
 public:
  StandInRibbonControl(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::string id;
};

// IRibbonUI of one ribbon: records the controls the add-in invalidates. As a strict Office
// does, it refuses an id that its ribbon's XML does not declare, with E_INVALIDARG.
class StandInRibbonUi final : public DispatchObject {
 public:
  StandInRibbonUi(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::set<std::string> ids;  // those of the ribbon's XML
  std::vector<std::string> invalidated;
};

}  // namespace brevado::testing
