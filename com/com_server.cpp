#include "com/com_server.h"

#include <oleauto.h>

// The type library's identifiers are defined here, once for the whole DLL.
#include <initguid.h>

#include "com/type_library.h"

namespace brevado::com {

namespace {

HINSTANCE server_module = nullptr;

}  // namespace

void SetServerModule(HINSTANCE module) { server_module = module; }

HINSTANCE ServerModule() { return server_module; }

std::wstring ServerFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(server_module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // truncated: try with more room
  }
}

HRESULT LoadServerTypeLibrary(ITypeLib** library) {
  if (library == nullptr) return E_POINTER;
  *library = nullptr;
  return LoadTypeLibEx(ServerFileName().c_str(), REGKIND_NONE, library);
}

}  // namespace brevado::com
