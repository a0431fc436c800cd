#include "tests/host/office_stand_ins.h"

#include <map>
#include <utility>

namespace brevado::testing {

namespace {

// FindConnectionPoint accepts this interface and GetConnectionInterface reports it; any other
// interface has no connection point here.
constexpr IID ApplicationEvents11 = {
    0x0006302C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// The DISPID with which each sink is invoked for ItemSend.
constexpr DISPID ItemSendId = 0xF002;

}  // namespace

// The application's connection point for ApplicationEvents_11, and the container that finds
// it. Outlook answers for the container on the application's own identity; here it is an
// object of its own, which the add-in cannot tell apart, as it compares no identities.
class ApplicationEventsPoint final : public ComObject<IConnectionPointContainer, IConnectionPoint> {
 public:
  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override {
    *points = nullptr;
    // Enumeration is not offered; the out pointer is still cleared first.
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID interface_id,
                                                IConnectionPoint** point) override {
    *point = nullptr;
    if (interface_id != ApplicationEvents11) return CONNECT_E_NOCONNECTION;
    // The container and the point are one object, so the point is found by QueryInterface on
    // itself.
    return QueryInterface(IID_PPV_ARGS(point));
  }

  // IConnectionPoint
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* interface_id) override {
    *interface_id = ApplicationEvents11;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  GetConnectionPointContainer(IConnectionPointContainer** container) override {
    return QueryInterface(IID_PPV_ARGS(container));
  }
  // Outlook's sinks are called through IDispatch, as Outlook does.
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    Microsoft::WRL::ComPtr<IDispatch> dispatch;
    // A sink without IDispatch is refused, because events are delivered only through Invoke.
    if (sink == nullptr || FAILED(sink->QueryInterface(IID_PPV_ARGS(&dispatch)))) {
      return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = ++last_cookie_;
    // Cookies count up from 1 and are not reused, so Unadvise with a cookie already removed fails
    // with CONNECT_E_NOCONNECTION.
    sinks_.emplace(*cookie, std::move(dispatch));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    // Only a cookie that is still advised is removed.
    return sinks_.erase(cookie) == 1 ? S_OK : CONNECT_E_NOCONNECTION;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override {
    *connections = nullptr;
    return E_NOTIMPL;
  }

  bool RaiseItemSend(IDispatch* item, bool cancel) {
    // Sinks write the outcome into flag through the by-reference argument.
    VARIANT_BOOL flag = cancel ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT arguments[2];
    arguments[0].vt = VT_BOOL | VT_BYREF;  // Cancel, the last argument, comes first
    arguments[0].pboolVal = &flag;
    arguments[1].vt = VT_DISPATCH;
    arguments[1].pdispVal = item;
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    // Each sink's HRESULT is ignored, so a failing sink does not stop the sinks after it.
    for (const auto& [cookie, sink] : sinks_) {
      sink->Invoke(ItemSendId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                   nullptr, nullptr);
    }
    // True when Cancel is still set after every sink has run.
    return flag != VARIANT_FALSE;
  }

  std::size_t SinkCount() const { return sinks_.size(); }
  Microsoft::WRL::ComPtr<IDispatch> FirstSink() const {
    // The sink with the lowest cookie, which is the earliest advised of those remaining.
    return sinks_.empty() ? nullptr : sinks_.begin()->second;
  }

 private:
  IUnknown* Interface(REFIID interface_id) override {
    IConnectionPointContainer* const identity = this;
    // IUnknown and IConnectionPointContainer share one pointer; IConnectionPoint comes from the
    // other base, a different pointer into the same object.
    return FindInterface(interface_id,
                         {{IID_IUnknown, identity},
                          {IID_IConnectionPointContainer, identity},
                          {IID_IConnectionPoint, static_cast<IConnectionPoint*>(this)}});
  }

  DWORD last_cookie_ = 0;
  std::map<DWORD, Microsoft::WRL::ComPtr<IDispatch>> sinks_;
};

StandInOutlookApplication::StandInOutlookApplication(std::shared_ptr<DispatchJournal> journal,
                                                     std::string name)
    : StandInApplication(std::move(journal), std::move(name)),
      events_(MakeComObject<ApplicationEventsPoint>()) {
  // Version reads the public field at call time, so a test can change it after construction.
  AddProperty(L"Version", [this](VARIANT& result) { ReturnText(result, version); });
}

bool StandInOutlookApplication::RaiseItemSend(IDispatch* item, bool cancel) {
  return events_->RaiseItemSend(item, cancel);
}

std::size_t StandInOutlookApplication::SinkCount() const { return events_->SinkCount(); }

Microsoft::WRL::ComPtr<IDispatch> StandInOutlookApplication::FirstSink() const {
  return events_->FirstSink();
}

IUnknown* StandInOutlookApplication::Interface(REFIID interface_id) {
  if (interface_id == IID_IConnectionPointContainer) {
    // Hands out the separate events object, so the application answers for the container with that
    // object's pointer.
    return static_cast<IConnectionPointContainer*>(events_.Get());
  }
  return StandInApplication::Interface(interface_id);
}

StandInRibbonControl::StandInRibbonControl(std::shared_ptr<DispatchJournal> journal,
                                           std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  // Id reads the field at call time; LoadedAddIn::Control sets it only after construction.
  AddProperty(L"Id", [this](VARIANT& result) { ReturnText(result, id); });
  AddProperty(L"Tag", [](VARIANT& result) { ReturnText(result, ""); });
  // Context is a null dispatch, not an empty variant.
  AddProperty(L"Context", [](VARIANT& result) { ReturnObject(result, nullptr); });
}

StandInRibbonUi::StandInRibbonUi(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  // Invalidate leaves no record beyond the journal's entry.
  AddMethod(L"Invalidate", 0, [](const Arguments&, VARIANT&) {});
  AddMethod(L"InvalidateControl", 1, [this](const Arguments& arguments, VARIANT&) {
    std::string id = arguments.Text(0);
    // Only ids the ribbon knows are accepted. Any other id fails with E_INVALIDARG and is not
    // added to invalidated, though the journal has already recorded the call.
    if (!ids.contains(id)) throw DispatchFailure{E_INVALIDARG, {}};
    invalidated.push_back(std::move(id));
  });
}

}  // namespace brevado::testing
