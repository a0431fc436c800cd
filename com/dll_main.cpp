// The DLL's entry point and its four exports.
#include <windows.h>

#include "com/class_factory.h"
#include "com/com_server.h"
#include "com/registration.h"
#include "com/type_library.h"
#include "core/win32/com_object.h"

// Nothing is released at detach. At the process's exit calling into another DLL is not safe,
// and at an unload by FreeLibrary nothing is left to release: COM unloads the DLL only once
// DllCanUnloadNow allows it, when the last object, and with it the type library, has gone.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    brevado::com::SetServerModule(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID class_id, REFIID interface_id,
                                                    void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (class_id != CLSID_MorvaneBrevado) return CLASS_E_CLASSNOTAVAILABLE;
  return brevado::com::AddInFactory::Instance().QueryInterface(interface_id, object);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return brevado::ModuleInUse() ? S_FALSE : S_OK;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() { return brevado::com::RegisterServer(); }

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() { return brevado::com::UnregisterServer(); }
