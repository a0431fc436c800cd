// The one class factory of the DLL: it makes the add-in object of CLSID_MorvaneBrevado. While
// one add-in object is alive it hands out that same object.
#pragma once

#include <windows.h>

#include <ocidl.h>

namespace brevado::com {

class TMorvaneBrevado;

// A COM object is destroyed by its last Release, never through an interface pointer, whose
// destructor is not virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class AddInFactory final : public IClassFactory2 {
 public:
  // Lives as long as the DLL; a reference to it holds the server.
  static AddInFactory& Instance();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interface_id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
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

  // Called by the add-in object as it is destroyed.
  void Forget(const TMorvaneBrevado* object);

 private:
  AddInFactory() = default;
  ~AddInFactory() = default;

  TMorvaneBrevado* instance_ = nullptr;
};

#pragma GCC diagnostic pop

}  // namespace brevado::com
