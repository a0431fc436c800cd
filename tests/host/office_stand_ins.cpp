#include "tests/host/office_stand_ins.h"

#include <wrl/client.h>

#include <map>

namespace brevado::testing {

namespace {

constexpr IID ApplicationEvents11 = {
    0x0006302C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr DISPID ItemSendId = 0xF002;

}  // namespace

// The connection point of ApplicationEvents_11; the application owns it, and it refers back
// to the application without holding it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ApplicationEventsPoint final : public IConnectionPoint {
 public:
  explicit ApplicationEventsPoint(IConnectionPointContainer* container) : container_(container) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interface_id, void** object) override {
    if (interface_id == IID_IUnknown || interface_id == IID_IConnectionPoint) {
      *object = static_cast<IConnectionPoint*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* interface_id) override {
    *interface_id = ApplicationEvents11;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  GetConnectionPointContainer(IConnectionPointContainer** container) override {
    *container = container_;
    container_->AddRef();
    return S_OK;
  }
  // Outlook's sinks are called through IDispatch, as Outlook does.
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    Microsoft::WRL::ComPtr<IDispatch> dispatch;
    if (sink == nullptr || FAILED(sink->QueryInterface(IID_PPV_ARGS(&dispatch)))) {
      return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = ++last_cookie_;
    sinks_.emplace(*cookie, std::move(dispatch));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    return sinks_.erase(cookie) == 1 ? S_OK : CONNECT_E_NOCONNECTION;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override {
    *connections = nullptr;
    return E_NOTIMPL;
  }

  bool RaiseItemSend(IDispatch* item, bool cancel) {
    VARIANT_BOOL flag = cancel ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT arguments[2];
    arguments[0].vt = VT_BOOL | VT_BYREF;  // Cancel, the last argument, comes first
    arguments[0].pboolVal = &flag;
    arguments[1].vt = VT_DISPATCH;
    arguments[1].pdispVal = item;
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    for (const auto& [cookie, sink] : sinks_) {
      sink->Invoke(ItemSendId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                   nullptr, nullptr);
    }
    return flag != VARIANT_FALSE;
  }

  std::size_t SinkCount() const { return sinks_.size(); }

 private:
  ~ApplicationEventsPoint() = default;

  IConnectionPointContainer* container_;
  LONG references_ = 1;
  DWORD last_cookie_ = 0;
  std::map<DWORD, Microsoft::WRL::ComPtr<IDispatch>> sinks_;
};
#pragma GCC diagnostic pop

StandInOutlookApplication::StandInOutlookApplication(std::shared_ptr<DispatchJournal> journal,
                                                     std::string name)
    : StandInApplication(std::move(journal), std::move(name)),
      point_(new ApplicationEventsPoint(this)) {
  AddProperty(L"Version", [this](VARIANT& result) { ReturnText(result, version); });
}

StandInOutlookApplication::~StandInOutlookApplication() { point_->Release(); }

bool StandInOutlookApplication::RaiseItemSend(IDispatch* item, bool cancel) {
  return point_->RaiseItemSend(item, cancel);
}

std::size_t StandInOutlookApplication::SinkCount() const { return point_->SinkCount(); }

HRESULT StandInOutlookApplication::QueryInterface(REFIID interface_id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (interface_id == IID_IConnectionPointContainer) {
    *object = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
  }
  return DispatchObject::QueryInterface(interface_id, object);
}

HRESULT StandInOutlookApplication::EnumConnectionPoints(IEnumConnectionPoints** points) {
  *points = nullptr;
  return E_NOTIMPL;
}

HRESULT StandInOutlookApplication::FindConnectionPoint(REFIID interface_id,
                                                       IConnectionPoint** point) {
  *point = nullptr;
  if (interface_id != ApplicationEvents11) return CONNECT_E_NOCONNECTION;
  *point = point_;
  point_->AddRef();
  return S_OK;
}

StandInRibbonControl::StandInRibbonControl(std::shared_ptr<DispatchJournal> journal,
                                           std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddProperty(L"Id", [this](VARIANT& result) { ReturnText(result, id); });
  AddProperty(L"Tag", [](VARIANT& result) { ReturnText(result, ""); });
  AddProperty(L"Context", [](VARIANT& result) { ReturnObject(result, nullptr); });
}

StandInRibbonUi::StandInRibbonUi(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddMethod(L"Invalidate", 0, [](const Arguments&, VARIANT&) {});
  AddMethod(L"InvalidateControl", 1, [this](const Arguments& arguments, VARIANT&) {
    invalidated.push_back(arguments.Text(0));
  });
}

}  // namespace brevado::testing
