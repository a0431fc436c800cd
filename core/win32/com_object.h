// One implementation of IUnknown for the COM objects of this module: QueryInterface from a
// table of the interfaces an object answers to, an atomic reference count, and the module
// count behind DllCanUnloadNow, which every object holds while anyone holds the object.
#pragma once

#include <windows.h>

#include <unknwn.h>
#include <wrl/client.h>

#include <atomic>
#include <initializer_list>
#include <utility>

namespace brevado {

// Locks that keep the module loaded: live objects, and locks taken by hand (a class factory's
// LockServer).
void LockModule() noexcept;
void UnlockModule() noexcept;
bool ModuleInUse() noexcept;

// One row of an object's interface table: the identifier asked for, and what answers it.
struct InterfaceEntry {
  const IID& id;
  IUnknown* answer;
};
// The answer to id in the table; null when the table has none.
IUnknown* FindInterface(REFIID id, std::initializer_list<InterfaceEntry> table) noexcept;

// COM interfaces have no virtual destructor; this class gives every object one, and objects
// are destroyed only by their last Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <typename... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    IUnknown* answer = Interface(id);
    *object = answer;
    if (answer == nullptr) return E_NOINTERFACE;
    answer->AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    const ULONG count = ++references_;
    if (count == 1) LockModule();
    return count;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG count = --references_;
    if (count == 0) {
      // The module stays locked until the destructor has returned: code of this DLL runs
      // until then, and DllCanUnloadNow must not answer yes while it does.
      LastReleased();
      UnlockModule();
    }
    return count;
  }

 protected:
  // Made with no reference: MakeComObject takes the first.
  ComObject() = default;
  virtual ~ComObject() = default;

  // What answers to id, from the object's table (FindInterface); null for none. Every
  // table answers IID_IUnknown with the same interface, the object's identity.
  virtual IUnknown* Interface(REFIID id) = 0;
  // After the last reference is gone: an object made on the heap deletes itself; one that
  // lives as long as the module (a class factory) stays.
  virtual void LastReleased() { delete this; }

 private:
  std::atomic<ULONG> references_{0};
};
#pragma GCC diagnostic pop

// A new object of a ComObject class, with its first reference.
template <typename Object, typename... Arguments>
Microsoft::WRL::ComPtr<Object> MakeComObject(Arguments&&... arguments) {
  return Microsoft::WRL::ComPtr<Object>(new Object(std::forward<Arguments>(arguments)...));
}

}  // namespace brevado
