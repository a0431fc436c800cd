// What the DLL knows of itself as a COM server: its own module handle and file, and the type
// library it carries.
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

// The type library from the DLL's own file, without registering it; the caller holds it. The
// DLL keeps it nowhere else: a COM pointer in static storage would be released by the DLL's
// detach also at the process's exit, when calling into another DLL is not safe.
HRESULT LoadServerTypeLibrary(ITypeLib** library);

}  // namespace brevado::com
