// TMorvaneBrevado, the add-in object that Outlook creates and connects: one COM identity
// behind IMorvaneBrevado (its IDispatch), Office's add-in interfaces, and the type
// information of its class.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <wrl/client.h>

#include <memory>

#include "com/addin_session.h"
#include "com/office_interfaces.h"
#include "com/type_library.h"
#include "core/win32/com_object.h"

namespace brevado::com {

class TMorvaneBrevado final
    : public ComObject<IMorvaneBrevado, _IDTExtensibility2, IRibbonExtensibility,
                       ICustomTaskPaneConsumer, IProvideClassInfo, ISupportErrorInfo> {
 public:
  // Made by the class factory only.
  TMorvaneBrevado();
  ~TMorvaneBrevado() override;

  // The add-in object while one is alive, else null.
  static TMorvaneBrevado* Live() { return live_; }

  // IDispatch, behind every dual interface: the type description is IMorvaneBrevado's,
  // which has no members of its own; the names are those of the ribbon callbacks.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override;

  // _IDTExtensibility2
  HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application,
                                         office::ext_ConnectMode connect_mode,
                                         IDispatch* add_in_instance, SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnDisconnection(office::ext_DisconnectMode remove_mode,
                                            SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) override;

  // IRibbonExtensibility
  HRESULT STDMETHODCALLTYPE GetCustomUI(BSTR ribbon_id, BSTR* ribbon_xml) override;

  // ICustomTaskPaneConsumer: the add-in has no task panes.
  HRESULT STDMETHODCALLTYPE CTPFactoryAvailable(IDispatch* factory) override;

  // IProvideClassInfo
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;

  // ISupportErrorInfo
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID interface_id) override;

 private:
  IUnknown* Interface(REFIID interface_id) override;
  // The type description of the interface or class with that identifier.
  HRESULT TypeInfoOf(REFGUID id, ITypeInfo** info);

  static TMorvaneBrevado* live_;
  // Connections not yet disconnected; the session lives while there is one.
  int connections_ = 0;
  std::unique_ptr<AddInSession> session_;
  Microsoft::WRL::ComPtr<ITypeLib> type_library_;  // null until first asked for
};

}  // namespace brevado::com
