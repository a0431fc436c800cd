#include "com/addin_object.h"

#include "com/class_factory.h"
#include "com/com_boundary.h"
#include "com/com_server.h"
#include "com/ribbon_callbacks.h"
#include "core/win32/com_values.h"

namespace brevado::com {

TMorvaneBrevado::TMorvaneBrevado() { HoldServer(); }

TMorvaneBrevado::~TMorvaneBrevado() {
  AddInFactory::Instance().Forget(this);
  ReleaseServer();
}

HRESULT TMorvaneBrevado::QueryInterface(REFIID interface_id, void** object) {
  if (object == nullptr) return E_POINTER;
  // IUnknown and IDispatch are IMorvaneBrevado's, so every interface gives one identity.
  if (interface_id == IID_IUnknown || interface_id == IID_IDispatch ||
      interface_id == IID_IMorvaneBrevado) {
    *object = static_cast<IMorvaneBrevado*>(this);
  } else if (interface_id == __uuidof(_IDTExtensibility2)) {
    *object = static_cast<_IDTExtensibility2*>(this);
  } else if (interface_id == __uuidof(IRibbonExtensibility)) {
    *object = static_cast<IRibbonExtensibility*>(this);
  } else if (interface_id == __uuidof(ICustomTaskPaneConsumer)) {
    *object = static_cast<ICustomTaskPaneConsumer*>(this);
  } else if (interface_id == IID_IProvideClassInfo) {
    *object = static_cast<IProvideClassInfo*>(this);
  } else if (interface_id == IID_ISupportErrorInfo) {
    *object = static_cast<ISupportErrorInfo*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG TMorvaneBrevado::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG TMorvaneBrevado::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT TMorvaneBrevado::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT TMorvaneBrevado::GetTypeInfo(UINT index, LCID /*locale*/, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  return GetServerTypeInfo(IID_IMorvaneBrevado, info);
}

// IMorvaneBrevado has no names of its own: only the ribbon callbacks are known. Further
// names would be those of arguments, which the callbacks do not take by name.
HRESULT TMorvaneBrevado::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID /*locale*/,
                                       DISPID* ids) {
  if (names == nullptr || ids == nullptr) return E_POINTER;
  if (count == 0) return S_OK;
  HRESULT result = RibbonCallbacks::GetId(names[0], &ids[0]);
  for (UINT i = 1; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    result = DISP_E_UNKNOWNNAME;
  }
  return result;
}

HRESULT TMorvaneBrevado::Invoke(DISPID id, REFIID, LCID /*locale*/, WORD /*flags*/,
                                DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* /*exception*/,
                                UINT* /*argument_error*/) {
  if (parameters == nullptr) return E_POINTER;
  if (!session_) return DISP_E_MEMBERNOTFOUND;
  return AtComBoundary([&] { return session_->callbacks().Invoke(id, *parameters, result); });
}

// The first connection sets up the session; Outlook's start-up completes later, unless the
// add-in is connected after it.
HRESULT TMorvaneBrevado::OnConnection(IDispatch* application, office::ext_ConnectMode connect_mode,
                                      IDispatch* /*add_in_instance*/, SAFEARRAY** /*custom*/) {
  return AtComBoundary([&] {
    if (!session_) session_ = std::make_unique<AddInSession>(application);
    ++connections_;
    if (connect_mode != office::ext_cm_Startup) session_->StartupComplete();
    return S_OK;
  });
}

HRESULT TMorvaneBrevado::OnDisconnection(office::ext_DisconnectMode /*remove_mode*/,
                                         SAFEARRAY** /*custom*/) {
  if (connections_ > 0 && --connections_ == 0) session_.reset();
  return S_OK;
}

HRESULT TMorvaneBrevado::OnAddInsUpdate(SAFEARRAY** /*custom*/) { return S_OK; }

HRESULT TMorvaneBrevado::OnStartupComplete(SAFEARRAY** /*custom*/) {
  if (!session_) return S_OK;
  return AtComBoundary([&] {
    session_->StartupComplete();
    return S_OK;
  });
}

HRESULT TMorvaneBrevado::OnBeginShutdown(SAFEARRAY** /*custom*/) { return S_OK; }

HRESULT TMorvaneBrevado::GetCustomUI(BSTR ribbon_id, BSTR* ribbon_xml) {
  if (ribbon_xml == nullptr) return E_POINTER;
  *ribbon_xml = nullptr;
  if (!session_) return S_OK;
  return AtComBoundary([&] {
    *ribbon_xml = Bstr(session_->CustomUi(Utf8FromBstr(ribbon_id))).Detach();
    return S_OK;
  });
}

HRESULT TMorvaneBrevado::CTPFactoryAvailable(IDispatch* /*factory*/) { return S_OK; }

HRESULT TMorvaneBrevado::GetClassInfo(ITypeInfo** info) {
  return GetServerTypeInfo(CLSID_MorvaneBrevado, info);
}

HRESULT TMorvaneBrevado::InterfaceSupportsErrorInfo(REFIID interface_id) {
  return interface_id == IID_IMorvaneBrevado ? S_OK : S_FALSE;
}

}  // namespace brevado::com
