/*
 * Subscribe asks the application for its connection-point container, finds the point for
 * ApplicationEvents_11, advises a new sink that holds the host, and keeps the point, sink and
 * cookie in an ApplicationEvents. The sink acts only on ItemSend. It checks the two arguments,
 * passes the item and Outlook's Cancel flag to the host, and writes the flag back. Destruction
 * clears the sink's host before unadvising, so a late call does nothing.
 */
#include "com/application_events.h"

#include "addin/win32/outlook_dispatch.h"
#include "com/com_boundary.h"
#include "com/office_interfaces.h"
#include "core/win32/com_object.h"

namespace brevado::com {

using Microsoft::WRL::ComPtr;

// Its code is the DLL's, so Outlook's reference to it, which may outlast the subscription,
// holds the DLL.
class ApplicationEventSink final : public ComObject<IDispatch> {
 public:
  explicit ApplicationEventSink(AddInHost& host) : host_(&host) {}

  // After this, Invoke returns S_OK without touching the host; the destructor calls it before
  // Unadvise.
  void Forget() { host_ = nullptr; }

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
    // Other DISPIDs, and any call after Forget, get S_OK with nothing done.
    if (id != office::DISPID_ItemSend || host_ == nullptr) return S_OK;
    if (parameters == nullptr || parameters->cArgs != 2) return DISP_E_BADPARAMCOUNT;
    // DISPPARAMS lists arguments in reverse order: Item, the first, is at index 1 and Cancel at
    // index 0.
    const VARIANT& item = parameters->rgvarg[1];
    const VARIANT& cancel = parameters->rgvarg[0];
    if (item.vt != VT_DISPATCH || cancel.vt != (VT_BOOL | VT_BYREF)) return DISP_E_TYPEMISMATCH;
    return AtComBoundary([&] {
      // The handler starts from Cancel's incoming value; the write-back below runs only when
      // ItemSend returns normally.
      bool cancelled = *cancel.pboolVal != VARIANT_FALSE;
      host_->ItemSend(outlook::WrapItem(item.pdispVal), cancelled);
      *cancel.pboolVal = cancelled ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    });
  }

 private:
  IUnknown* Interface(REFIID interface_id) override {
    IDispatch* const identity = this;
    return FindInterface(interface_id, {{IID_IUnknown, identity},
                                        {IID_IDispatch, identity},
                                        {office::DIID_ApplicationEvents_11, identity}});
  }

  AddInHost* host_;
};

std::unique_ptr<ApplicationEvents> ApplicationEvents::Subscribe(IDispatch* application,
                                                                AddInHost& host) {
  ComPtr<IConnectionPointContainer> container;
  ComPtr<IConnectionPoint> point;
  if (application == nullptr || FAILED(application->QueryInterface(IID_PPV_ARGS(&container))) ||
      FAILED(container->FindConnectionPoint(office::DIID_ApplicationEvents_11,
                                            point.GetAddressOf()))) {
    return nullptr;
  }
  ComPtr<ApplicationEventSink> sink = MakeComObject<ApplicationEventSink>(host);
  DWORD cookie = 0;
  // On failure the ComPtrs release the sink and the point as they leave scope.
  if (FAILED(point->Advise(sink.Get(), &cookie))) return nullptr;
  return std::unique_ptr<ApplicationEvents>(
      new ApplicationEvents(std::move(point), std::move(sink), cookie));
}

ApplicationEvents::ApplicationEvents(ComPtr<IConnectionPoint> point,
                                     ComPtr<ApplicationEventSink> sink, DWORD cookie)
    : point_(std::move(point)), sink_(std::move(sink)), cookie_(cookie) {}

ApplicationEvents::~ApplicationEvents() {
  // Forget comes first, so an event delivered while Unadvise runs finds no host.
  sink_->Forget();
  point_->Unadvise(cookie_);
}

}  // namespace brevado::com
