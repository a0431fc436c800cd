// The Office add-in interfaces that the add-in object implements and that mingw-w64 does not
// declare, written from Office's published documentation: identifiers, method order and
// signatures as Office calls them through their vtables. All are dual interfaces.
#pragma once

#include <windows.h>

#include <oaidl.h>

namespace brevado::office {

// How the add-in came to be connected, and why it is disconnected.
enum ext_ConnectMode : int {
  ext_cm_AfterStartup = 0,
  ext_cm_Startup = 1,
  ext_cm_External = 2,
  ext_cm_CommandLine = 3,
};
enum ext_DisconnectMode : int {
  ext_dm_HostShutdown = 0,
  ext_dm_UserClosed = 1,
};

}  // namespace brevado::office

// Declared in the global namespace, as __uuidof expects them. Interfaces have no virtual
// destructor: an object is destroyed by its last Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// Office's add-in connection interface.
struct _IDTExtensibility2 : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application,
                                                 brevado::office::ext_ConnectMode connect_mode,
                                                 IDispatch* add_in_instance,
                                                 SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnDisconnection(brevado::office::ext_DisconnectMode remove_mode,
                                                    SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) = 0;
};
__CRT_UUID_DECL(_IDTExtensibility2, 0xB65AD801, 0xABAF, 0x11D0, 0xBB, 0x8B, 0x00, 0xA0, 0xC9, 0x0F,
                0x27, 0x44)

// Office asks it for the ribbon XML of each ribbon it shows.
struct IRibbonExtensibility : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE GetCustomUI(BSTR ribbon_id, BSTR* ribbon_xml) = 0;
};
__CRT_UUID_DECL(IRibbonExtensibility, 0x000C0396, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x46)

// Office hands it the factory of custom task panes.
struct ICustomTaskPaneConsumer : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE CTPFactoryAvailable(IDispatch* factory) = 0;
};
__CRT_UUID_DECL(ICustomTaskPaneConsumer, 0x000C033E, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x46)

#pragma GCC diagnostic pop

namespace brevado::office {

// Outlook's application events, the source interface its application object raises them
// through; ItemSend(Item, Cancel) carries the item and a by-reference VARIANT_BOOL.
inline constexpr IID DIID_ApplicationEvents_11 = {
    0x0006302C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr DISPID DISPID_ItemSend = 0xF002;

}  // namespace brevado::office
