// The one class factory of the DLL: it makes the add-in object of CLSID_MorvaneBrevado. While
// one add-in object is alive it hands out that same object.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include "core/win32/com_object.h"

namespace brevado::com {

class AddInFactory final : public ComObject<IClassFactory2> {
 public:
  // Lives as long as the DLL; while it is referenced, it holds the DLL as any object does.
  static AddInFactory& Instance();

  // IClassFactory
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID interface_id,
                                           void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
  // IClassFactory2: the class needs no licence.
  HRESULT STDMETHODCALLTYPE GetLicInfo(LICINFO* info) override;
  HRESULT STDMETHODCALLTYPE RequestLicKey(DWORD reserved, BSTR* key) override;
  HRESULT STDMETHODCALLTYPE CreateInstanceLic(IUnknown* outer, IUnknown* reserved,
                                              REFIID interface_id, BSTR key,
                                              void** object) override;

 private:
  AddInFactory() = default;

  IUnknown* Interface(REFIID interface_id) override;
  void LastReleased() override {}
};

}  // namespace brevado::com
