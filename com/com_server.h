// What the DLL keeps for its whole life as a COM server: its own module handle and file, and
// the type library it carries.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <string>

namespace brevado::com {

// Recorded at process attach.
void SetServerModule(HINSTANCE module);
HINSTANCE ServerModule();
// The DLL's full path as Windows loaded it.
std::wstring ServerFileName();

// The type library from the DLL's own file, loaded the first time it is asked for and kept;
// it is not registered by loading it.
HRESULT GetServerTypeLibrary(ITypeLib** library);
// The type description of the interface or class with that identifier in the type library.
HRESULT GetServerTypeInfo(REFGUID id, ITypeInfo** info);

}  // namespace brevado::com
