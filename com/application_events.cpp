#include "com/application_events.h"

#include "addin/win32/outlook_dispatch.h"
#include "com/com_boundary.h"
#include "com/office_interfaces.h"

namespace brevado::com {

using Microsoft::WRL::ComPtr;

// A COM object is destroyed by its last Release, never through an interface pointer, whose
// destructor is not virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ApplicationEventSink final : public IDispatch {
 public:
  explicit ApplicationEventSink(AddInHost& host) : host_(&host) {}

  void Forget() { host_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interface_id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (interface_id == IID_IUnknown || interface_id == IID_IDispatch ||
        interface_id == office::DIID_ApplicationEvents_11) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // Outlook calls its sinks by DISPID alone.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }

  // ItemSend(Item, Cancel): Cancel true stops the send; it keeps what the handler left,
  // also when the handler failed.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    if (id != office::DISPID_ItemSend || host_ == nullptr) return S_OK;
    if (parameters == nullptr || parameters->cArgs != 2) return DISP_E_BADPARAMCOUNT;
    const VARIANT& item = parameters->rgvarg[1];
    const VARIANT& cancel = parameters->rgvarg[0];
    if (item.vt != VT_DISPATCH || cancel.vt != (VT_BOOL | VT_BYREF)) return DISP_E_TYPEMISMATCH;
    return AtComBoundary([&] {
      bool cancelled = *cancel.pboolVal != VARIANT_FALSE;
      host_->ItemSend(outlook::WrapItem(item.pdispVal), cancelled);
      *cancel.pboolVal = cancelled ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    });
  }

 private:
  ~ApplicationEventSink() = default;

  AddInHost* host_;
  LONG references_ = 1;
};
#pragma GCC diagnostic pop

std::unique_ptr<ApplicationEvents> ApplicationEvents::Subscribe(IDispatch* application,
                                                                AddInHost& host) {
  ComPtr<IConnectionPointContainer> container;
  ComPtr<IConnectionPoint> point;
  if (application == nullptr || FAILED(application->QueryInterface(IID_PPV_ARGS(&container))) ||
      FAILED(container->FindConnectionPoint(office::DIID_ApplicationEvents_11,
                                            point.GetAddressOf()))) {
    return nullptr;
  }
  ComPtr<ApplicationEventSink> sink;
  *sink.GetAddressOf() = new ApplicationEventSink(host);  // adopts its first reference
  DWORD cookie = 0;
  if (FAILED(point->Advise(sink.Get(), &cookie))) return nullptr;
  return std::unique_ptr<ApplicationEvents>(
      new ApplicationEvents(std::move(point), std::move(sink), cookie));
}

ApplicationEvents::ApplicationEvents(ComPtr<IConnectionPoint> point,
                                     ComPtr<ApplicationEventSink> sink, DWORD cookie)
    : point_(std::move(point)), sink_(std::move(sink)), cookie_(cookie) {}

ApplicationEvents::~ApplicationEvents() {
  sink_->Forget();
  point_->Unadvise(cookie_);
}

}  // namespace brevado::com
