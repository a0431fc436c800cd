#include "com/addin_object.h"

#include "com/com_boundary.h"
#include "com/com_server.h"
#include "com/ribbon_callbacks.h"
#include "core/win32/com_values.h"

namespace brevado::com {

TMorvaneBrevado* TMorvaneBrevado::live_ = nullptr;

TMorvaneBrevado::TMorvaneBrevado() { live_ = this; }

TMorvaneBrevado::~TMorvaneBrevado() {
  if (live_ == this) live_ = nullptr;
}

// IUnknown and IDispatch are IMorvaneBrevado's, so every interface gives one identity.
IUnknown* TMorvaneBrevado::Interface(REFIID interface_id) {
  IMorvaneBrevado* const identity = this;
  return FindInterface(
      interface_id,
      {{IID_IUnknown, identity},
       {IID_IDispatch, identity},
       {IID_IMorvaneBrevado, identity},
       {__uuidof(_IDTExtensibility2), static_cast<_IDTExtensibility2*>(this)},
       {__uuidof(IRibbonExtensibility), static_cast<IRibbonExtensibility*>(this)},
       {__uuidof(ICustomTaskPaneConsumer), static_cast<ICustomTaskPaneConsumer*>(this)},
       {IID_IProvideClassInfo, static_cast<IProvideClassInfo*>(this)},
       {IID_ISupportErrorInfo, static_cast<ISupportErrorInfo*>(this)}});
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
  return TypeInfoOf(IID_IMorvaneBrevado, info);
}

// Loaded at the first question and kept while the object lives: it goes with the last
// object, never at the process's exit.
HRESULT TMorvaneBrevado::TypeInfoOf(REFGUID id, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  if (!type_library_) {
    const HRESULT loaded = LoadServerTypeLibrary(type_library_.GetAddressOf());
    if (FAILED(loaded)) return loaded;
  }
  return type_library_->GetTypeInfoOfGuid(id, info);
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
  return TypeInfoOf(CLSID_MorvaneBrevado, info);
}

HRESULT TMorvaneBrevado::InterfaceSupportsErrorInfo(REFIID interface_id) {
  return interface_id == IID_IMorvaneBrevado ? S_OK : S_FALSE;
}

}  // namespace brevado::com
