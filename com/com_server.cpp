#include "com/com_server.h"

#include <oleauto.h>
#include <wrl/client.h>

#include <mutex>

// The type library's identifiers are defined here, once for the whole DLL.
#include <initguid.h>

#include "com/type_library.h"

namespace brevado::com {

namespace {

HINSTANCE server_module = nullptr;

std::once_flag type_library_loaded;
Microsoft::WRL::ComPtr<ITypeLib> type_library;
HRESULT type_library_result = E_UNEXPECTED;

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

HRESULT GetServerTypeLibrary(ITypeLib** library) {
  if (library == nullptr) return E_POINTER;
  std::call_once(type_library_loaded, [] {
    type_library_result =
        LoadTypeLibEx(ServerFileName().c_str(), REGKIND_NONE, type_library.GetAddressOf());
  });
  *library = type_library.Get();
  if (*library == nullptr) return FAILED(type_library_result) ? type_library_result : E_FAIL;
  (*library)->AddRef();
  return S_OK;
}

HRESULT GetServerTypeInfo(REFGUID id, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  Microsoft::WRL::ComPtr<ITypeLib> library;
  const HRESULT result = GetServerTypeLibrary(library.GetAddressOf());
  if (FAILED(result)) return result;
  return library->GetTypeInfoOfGuid(id, info);
}

}  // namespace brevado::com
