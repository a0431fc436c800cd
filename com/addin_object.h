// TMorvaneBrevado, the add-in object that Outlook creates and connects: one COM identity
// behind IMorvaneBrevado (its IDispatch), Office's add-in interfaces, and the type
// information of its class.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <memory>

#include "com/addin_session.h"
#include "com/office_interfaces.h"
#include "com/type_library.h"

namespace brevado::com {

// A COM object is destroyed by its last Release, never through an interface pointer, whose
// destructor is not virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TMorvaneBrevado final : public IMorvaneBrevado,
                              public _IDTExtensibility2,
                              public IRibbonExtensibility,
                              public ICustomTaskPaneConsumer,
                              public IProvideClassInfo,
                              public ISupportErrorInfo {
 public:
  // Made by the class factory only, with one reference.
  TMorvaneBrevado();
  ~TMorvaneBrevado();
  TMorvaneBrevado(const TMorvaneBrevado&) = delete;
  TMorvaneBrevado& operator=(const TMorvaneBrevado&) = delete;

  // IUnknown, behind every interface
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interface_id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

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
  LONG references_ = 1;
  // Connections not yet disconnected; the session lives while there is one.
  int connections_ = 0;
  std::unique_ptr<AddInSession> session_;
};

#pragma GCC diagnostic pop

}  // namespace brevado::com
