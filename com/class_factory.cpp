#include "com/class_factory.h"

#include <new>

#include "com/addin_object.h"
#include "com/com_server.h"

namespace brevado::com {

AddInFactory& AddInFactory::Instance() {
  static AddInFactory factory;
  return factory;
}

HRESULT AddInFactory::QueryInterface(REFIID interface_id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (interface_id == IID_IUnknown || interface_id == IID_IClassFactory ||
      interface_id == IID_IClassFactory2) {
    *object = static_cast<IClassFactory2*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// The factory is never freed; its references only count towards holding the server.
ULONG AddInFactory::AddRef() {
  HoldServer();
  return 2;
}

ULONG AddInFactory::Release() {
  ReleaseServer();
  return 1;
}

HRESULT AddInFactory::CreateInstance(IUnknown* outer, REFIID interface_id, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  if (instance_ != nullptr) return instance_->QueryInterface(interface_id, object);

  TMorvaneBrevado* created = new (std::nothrow) TMorvaneBrevado();
  if (created == nullptr) return E_OUTOFMEMORY;
  instance_ = created;
  // An interface it does not have frees it again, and it forgets itself.
  const HRESULT result = created->QueryInterface(interface_id, object);
  created->Release();
  return result;
}

HRESULT AddInFactory::LockServer(BOOL lock) {
  if (lock) {
    HoldServer();
  } else {
    ReleaseServer();
  }
  return S_OK;
}

HRESULT AddInFactory::GetLicInfo(LICINFO* info) {
  if (info == nullptr) return E_POINTER;
  info->cbLicInfo = sizeof(LICINFO);
  info->fRuntimeKeyAvail = FALSE;
  info->fLicVerified = TRUE;
  return S_OK;
}

HRESULT AddInFactory::RequestLicKey(DWORD /*reserved*/, BSTR* key) {
  if (key != nullptr) *key = nullptr;
  return CLASS_E_NOTLICENSED;  // there is no licence key to hand out
}

HRESULT AddInFactory::CreateInstanceLic(IUnknown* outer, IUnknown* /*reserved*/,
                                        REFIID interface_id, BSTR /*key*/, void** object) {
  return CreateInstance(outer, interface_id, object);
}

void AddInFactory::Forget(const TMorvaneBrevado* object) {
  if (instance_ == object) instance_ = nullptr;
}

}  // namespace brevado::com
