// Self-registration: the class keys that tell COM where the add-in's class lives, and the
// add-in key that tells Outlook to load it. A switch file beside the DLL (its name with the
// extension ".ini") whose section CONFIG has PRIVILEGES=USER asks for the class keys of the
// current user alone; otherwise, or when that fails, the class is registered for the
// machine, with its type library. The add-in key is the current user's either way.
#pragma once

#include <windows.h>

namespace brevado::com {

// DllRegisterServer and DllUnregisterServer: S_OK or E_FAIL.
HRESULT RegisterServer();
HRESULT UnregisterServer();

}  // namespace brevado::com
