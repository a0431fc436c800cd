// A COM object that answers IDispatch from a table of members, the way Outlook's objects
// answer the add-in: GetIDsOfNames by name (any letter case), Invoke by DISPID, with strict
// checks of how each member is called (a property only as DISPATCH_PROPERTYGET, a method only
// as DISPATCH_METHOD, the exact number of arguments). A member's DISPID is fixed by its name,
// the same on every object, as Outlook's type library fixes those of its interfaces. Every
// call is recorded in a journal shared by the objects of one model, and any call can be made
// to fail.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/win32/com_object.h"

namespace brevado::testing {

// Thrown by a member's handler: Invoke answers with result, and, when result is
// DISP_E_EXCEPTION, with an EXCEPINFO that carries description and the error code scode.
struct DispatchFailure {
  HRESULT result = DISP_E_EXCEPTION;
  std::string description;
  HRESULT scode = DISP_E_EXCEPTION;
};

// The calls made on the objects of one model, as "<object>.<Member>" ("Recipients.Item(2)"
// for a collection's element), the calls that are to fail, and the objects still alive.
class DispatchJournal {
 public:
  // A failure at call: DISP_E_EXCEPTION with an EXCEPINFO (the description defaults to
  // "Outlook failed <call>"), or any other failing HRESULT, returned as it is.
  void Fail(std::string call, HRESULT result = DISP_E_EXCEPTION, std::string description = {});
  // Records call, then throws its failure when it is to fail.
  void Enter(const std::string& call);

  const std::vector<std::string>& Calls() const { return calls_; }
  bool Called(std::string_view call) const;
  // How often a caller asked an object for the DISPID of a member (GetIDsOfNames).
  long NameLookups() const { return name_lookups_; }
  long LiveObjects() const { return live_objects_; }

 private:
  friend class DispatchObject;
  std::map<std::string, DispatchFailure, std::less<>> failures_;
  std::vector<std::string> calls_;
  long name_lookups_ = 0;
  long live_objects_ = 0;
};

class DispatchObject : public ComObject<IDispatch> {
 public:
  // The arguments of one call, in the order of the member's declaration.
  class Arguments {
   public:
    explicit Arguments(const DISPPARAMS& parameters) : parameters_(parameters) {}
    const VARIANT& operator[](UINT position) const;
    std::string Text(UINT position) const;  // must be VT_BSTR
   private:
    const DISPPARAMS& parameters_;
  };
  using PropertyGetter = std::function<void(VARIANT& result)>;
  using MethodHandler = std::function<void(const Arguments& arguments, VARIANT& result)>;
  using ElementGetter = std::function<void(std::int32_t index, VARIANT& result)>;

  DispatchObject(std::shared_ptr<DispatchJournal> journal, std::string name);
  ~DispatchObject() override;

  const std::string& name() const { return name_; }

  // Members. A test may add more to an object of the model (a property the add-in's host
  // reads, say), or replace one of the same name (to give back an odd value).
  void AddProperty(std::wstring name, PropertyGetter get);
  void AddMethod(std::wstring name, UINT argument_count, MethodHandler handle);
  // A collection's Item method: one index argument, which must be VT_I4; the call is
  // recorded with the index, as "<object>.Item(<index>)".
  void AddItemMethod(ElementGetter get);
  // An interface the object answers to besides IUnknown and IDispatch, with its IDispatch.
  void AddInterface(const IID& interface_id) { interfaces_.push_back(interface_id); }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override;

 protected:
  IUnknown* Interface(REFIID interface_id) override;

 private:
  enum class Kind { Property, Method, Item };
  struct Member {
    std::wstring name;
    Kind kind;
    UINT argument_count;
    MethodHandler handle;
    DISPID id = DISPID_UNKNOWN;
  };

  void Define(Member member);
  const Member* Find(const wchar_t* name) const;
  const Member* Find(DISPID id) const;
  void Call(const Member& member, const DISPPARAMS& parameters, VARIANT& result);

  std::shared_ptr<DispatchJournal> journal_;
  std::string name_;
  std::vector<Member> members_;
  std::vector<IID> interfaces_;
};

// What a member gives back.
void ReturnText(VARIANT& result, std::string_view utf8);
void ReturnInteger(VARIANT& result, std::int32_t number);
void ReturnBoolean(VARIANT& result, bool value);
void ReturnObject(VARIANT& result, IDispatch* object);  // null: VT_DISPATCH null, as Outlook

}  // namespace brevado::testing
