/*
 * Instance returns one function-local static factory. CreateInstance refuses aggregation and hands
 * out the live add-in object when there is one, else makes a new one. The licence methods report
 * that no licence is needed, and CreateInstanceLic ignores the key and forwards to CreateInstance.
 */
#include "com/class_factory.h"

#include "com/addin_object.h"
#include "com/com_boundary.h"

namespace brevado::com {

AddInFactory& AddInFactory::Instance() {
  static AddInFactory factory;
  return factory;
}

IUnknown* AddInFactory::Interface(REFIID interface_id) {
  IClassFactory2* const identity = this;
  return FindInterface(
      interface_id,
      {{IID_IUnknown, identity}, {IID_IClassFactory, identity}, {IID_IClassFactory2, identity}});
}

HRESULT AddInFactory::CreateInstance(IUnknown* outer, REFIID interface_id, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  // A second creation, e.g. a reconnect, reaches the same object and so the same session.
  if (TMorvaneBrevado* live = TMorvaneBrevado::Live()) {
    return live->QueryInterface(interface_id, object);
  }
  // A failed allocation here becomes E_OUTOFMEMORY rather than an exception leaving the method.
  return AtComBoundary([&] {
    // An interface it does not have frees it again.
    return MakeComObject<TMorvaneBrevado>()->QueryInterface(interface_id, object);
  });
}

HRESULT AddInFactory::LockServer(BOOL lock) {
  if (lock) {
    LockModule();
  } else {
    UnlockModule();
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
  // The key pointer is nulled first so the caller never reads an unset BSTR.
  return CLASS_E_NOTLICENSED;  // there is no licence key to hand out
}

HRESULT AddInFactory::CreateInstanceLic(IUnknown* outer, IUnknown* /*reserved*/,
                                        REFIID interface_id, BSTR /*key*/, void** object) {
  return CreateInstance(outer, interface_id, object);
}

}  // namespace brevado::com
