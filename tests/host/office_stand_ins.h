// What Outlook offers an add-in besides its object model, as stand-in COM objects: an
// application object with a version and Outlook's application events, and the ribbon's
// controls and IRibbonUI that Office passes to ribbon callbacks.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <string>
#include <vector>

#include "tests/host/outlook_object_model.h"

namespace brevado::testing {

class ApplicationEventsPoint;

// A COM object is destroyed by its last Release, never through an interface pointer, whose
// destructor is not virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The application object, raising ItemSend to the sinks advised on its connection point for
// ApplicationEvents_11, as Outlook does.
class StandInOutlookApplication final : public StandInApplication,
                                        public IConnectionPointContainer {
 public:
  StandInOutlookApplication(std::shared_ptr<DispatchJournal> journal, std::string name);
  ~StandInOutlookApplication() override;

  std::string version = "16.0.0.17928";

  // Raises ItemSend(item, Cancel) with Cancel as given; gives Cancel as the sinks left it.
  bool RaiseItemSend(IDispatch* item, bool cancel);
  std::size_t SinkCount() const;

  // IUnknown, shared by both interfaces
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interface_id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return DispatchObject::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return DispatchObject::Release(); }
  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID interface_id,
                                                IConnectionPoint** point) override;

 private:
  ApplicationEventsPoint* point_;
};
#pragma GCC diagnostic pop

// An IRibbonControl as Office passes it to a callback.
class StandInRibbonControl final : public DispatchObject {
 public:
  StandInRibbonControl(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::string id;
};

// IRibbonUI: records the controls the add-in invalidates.
class StandInRibbonUi final : public DispatchObject {
 public:
  StandInRibbonUi(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::vector<std::string> invalidated;
};

}  // namespace brevado::testing
