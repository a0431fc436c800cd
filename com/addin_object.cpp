#include "com/addin_object.h"

#include "com/class_factory.h"
#include "com/com_server.h"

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

HRESULT TMorvaneBrevado::GetIDsOfNames(REFIID, LPOLESTR* /*names*/, UINT count, LCID /*locale*/,
                                       DISPID* ids) {
  if (ids == nullptr) return E_POINTER;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT TMorvaneBrevado::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                UINT*) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT TMorvaneBrevado::OnConnection(IDispatch*, office::ext_ConnectMode, IDispatch*,
                                      SAFEARRAY**) {
  return S_OK;
}

HRESULT TMorvaneBrevado::OnDisconnection(office::ext_DisconnectMode, SAFEARRAY**) { return S_OK; }

HRESULT TMorvaneBrevado::OnAddInsUpdate(SAFEARRAY** /*custom*/) { return S_OK; }

HRESULT TMorvaneBrevado::OnStartupComplete(SAFEARRAY**) { return S_OK; }

HRESULT TMorvaneBrevado::OnBeginShutdown(SAFEARRAY** /*custom*/) { return S_OK; }

HRESULT TMorvaneBrevado::GetCustomUI(BSTR, BSTR* ribbon_xml) {
  if (ribbon_xml == nullptr) return E_POINTER;
  *ribbon_xml = nullptr;
  return S_OK;
}

HRESULT TMorvaneBrevado::CTPFactoryAvailable(IDispatch* /*factory*/) { return S_OK; }

HRESULT TMorvaneBrevado::GetClassInfo(ITypeInfo** info) {
  return GetServerTypeInfo(CLSID_MorvaneBrevado, info);
}

HRESULT TMorvaneBrevado::InterfaceSupportsErrorInfo(REFIID interface_id) {
  return interface_id == IID_IMorvaneBrevado ? S_OK : S_FALSE;
}

}  // namespace brevado::com
