/*
 * Implements the table-driven IDispatch objects and the journal they share. Each member gets its
 * DISPID from a table of names kept for the whole process, and Define replaces a member that has
 * the same DISPID. GetIDsOfNames finds members by name in any letter case. Invoke checks the
 * member, the call flags and the argument count; then Call records the call in the journal, which
 * may throw a planned failure, and runs the handler. A thrown DispatchFailure or std::exception
 * becomes the returned HRESULT, with an EXCEPINFO for DISP_E_EXCEPTION.
 */
#include "tests/host/dispatch_object.h"

#include <algorithm>
#include <cwctype>
#include <exception>
#include <mutex>
#include <utility>

#include "core/win32/com_values.h"
#include "core/win32/wide.h"

namespace brevado::testing {

void DispatchJournal::Fail(std::string call, HRESULT result, std::string description) {
  // Only DISP_E_EXCEPTION without a description gets the default text; other HRESULTs keep an
  // empty description, which Report never reads.
  if (description.empty() && result == DISP_E_EXCEPTION) description = "Outlook failed " + call;
  // A second Fail for the same call replaces the first.
  failures_.insert_or_assign(std::move(call), DispatchFailure{result, std::move(description)});
}

void DispatchJournal::Enter(const std::string& call) {
  // The call is recorded before its failure is thrown, so Called also reports calls that failed.
  calls_.push_back(call);
  const auto failure = failures_.find(call);
  if (failure != failures_.end()) throw failure->second;
}

bool DispatchJournal::Called(std::string_view call) const {
  return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
}

namespace {

// Every member name gets its DISPID the first time any object defines it, and keeps it: a
// DISPID remembered from one object means the same member on every other.
DISPID DispatchIdOf(const std::wstring& name) {
  // Static and guarded by the mutex, so ids stay fixed across all objects and models in the
  // process and may be assigned from any thread.
  static std::mutex mutex;
  static std::map<std::wstring, DISPID> ids;
  std::wstring key(name);
  // Upper-casing the key gives "Item" and "item" one DISPID.
  for (wchar_t& character : key) character = static_cast<wchar_t>(std::towupper(character));
  const std::lock_guard lock(mutex);
  // A new name gets one more than the number of names already known: the first gets 1, the second
  // 2. try_emplace leaves the id of a known name unchanged.
  return ids.try_emplace(std::move(key), static_cast<DISPID>(ids.size()) + 1).first->second;
}

HRESULT Report(const DispatchFailure& failure, EXCEPINFO* exception) {
  // Fills the EXCEPINFO only for DISP_E_EXCEPTION and only when the caller supplied one. The
  // strings are detached into it, so the caller owns them.
  if (failure.result == DISP_E_EXCEPTION && exception) {
    *exception = EXCEPINFO{};
    exception->bstrSource = Bstr("Microsoft Outlook").Detach();
    exception->bstrDescription = Bstr(failure.description).Detach();
    exception->scode = failure.scode;
  }
  return failure.result;
}

}  // namespace

// Position 0 is the first declared argument: with three arguments it reads rgvarg[2]. Invoke has
// already matched cArgs against the member's count.
const VARIANT& DispatchObject::Arguments::operator[](UINT position) const {
  // IDispatch hands the arguments over last first.
  return parameters_.rgvarg[parameters_.cArgs - 1 - position];
}

std::string DispatchObject::Arguments::Text(UINT position) const {
  const VARIANT& argument = (*this)[position];
  // Anything but a BSTR throws, so Invoke answers DISP_E_TYPEMISMATCH.
  if (argument.vt != VT_BSTR) throw DispatchFailure{DISP_E_TYPEMISMATCH, {}};
  return Utf8FromBstr(argument.bstrVal);
}

DispatchObject::DispatchObject(std::shared_ptr<DispatchJournal> journal, std::string name)
    : journal_(std::move(journal)), name_(std::move(name)) {
  // The shared journal counts live objects, so a test can check that every object was released.
  // Shared ownership keeps the journal alive while any object exists.
  ++journal_->live_objects_;
}

DispatchObject::~DispatchObject() { --journal_->live_objects_; }

void DispatchObject::AddProperty(std::wstring name, PropertyGetter get) {
  // A property takes no arguments, so its getter is wrapped in a handler that ignores them.
  Define({std::move(name), Kind::Property, 0,
          [get = std::move(get)](const Arguments&, VARIANT& result) { get(result); }});
}

void DispatchObject::AddMethod(std::wstring name, UINT argument_count, MethodHandler handle) {
  Define({std::move(name), Kind::Method, argument_count, std::move(handle)});
}

void DispatchObject::AddItemMethod(ElementGetter get) {
  Define(
      {L"Item", Kind::Item, 1, [get = std::move(get)](const Arguments& arguments, VARIANT& result) {
         get(arguments[0].lVal, result);
       }});
}

void DispatchObject::Define(Member member) {
  // Because ids are fixed by name, a member found under this id has the same name in some letter
  // case. It is replaced in place and keeps its position.
  member.id = DispatchIdOf(member.name);
  if (const Member* existing = Find(member.id)) {
    members_[static_cast<std::size_t>(existing - members_.data())] = std::move(member);
  } else {
    members_.push_back(std::move(member));
  }
}

// Names are found as Outlook finds them: without regard to letter case.
const DispatchObject::Member* DispatchObject::Find(const wchar_t* name) const {
  for (const Member& member : members_) {
    // Ordinal comparison with case ignored; the first member that matches is returned.
    if (CompareStringOrdinal(member.name.c_str(), -1, name, -1, TRUE) == CSTR_EQUAL) {
      return &member;
    }
  }
  return nullptr;
}

const DispatchObject::Member* DispatchObject::Find(DISPID id) const {
  const auto member =
      std::find_if(members_.begin(), members_.end(), [id](const Member& m) { return m.id == id; });
  return member != members_.end() ? &*member : nullptr;
}

IUnknown* DispatchObject::Interface(REFIID interface_id) {
  // The IDispatch pointer serves as the identity for every interface added with AddInterface as
  // well.
  IDispatch* const identity = this;
  if (std::find(interfaces_.begin(), interfaces_.end(), interface_id) != interfaces_.end()) {
    return identity;
  }
  return FindInterface(interface_id, {{IID_IUnknown, identity}, {IID_IDispatch, identity}});
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

// No type information is offered, so callers must go through GetIDsOfNames.
HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  // Counted before any check, so rejected and failed lookups are counted too.
  ++journal_->name_lookups_;
  if (!names || !ids || count == 0) return E_INVALIDARG;
  // Every slot is set to DISPID_UNKNOWN first, so a failed lookup leaves no stale id behind.
  std::fill(ids, ids + count, DISPID_UNKNOWN);
  const Member* member = Find(names[0]);
  if (!member || count > 1) return DISP_E_UNKNOWNNAME;  // no named arguments either
  ids[0] = member->id;
  return S_OK;
}

HRESULT DispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                               VARIANT* result, EXCEPINFO* exception, UINT*) {
  const Member* found = Find(id);
  if (!found) return DISP_E_MEMBERNOTFOUND;
  const Member& member = *found;
  // Items count as methods. The flags must equal the expected value exactly, so DISPATCH_METHOD
  // combined with DISPATCH_PROPERTYGET is refused.
  const WORD expected = member.kind == Kind::Property ? DISPATCH_PROPERTYGET : DISPATCH_METHOD;
  if (flags != expected) return DISP_E_MEMBERNOTFOUND;
  if (!parameters) return E_INVALIDARG;
  if (parameters->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  // The count must match exactly; no argument is optional.
  if (parameters->cArgs != member.argument_count) return DISP_E_BADPARAMCOUNT;

  // The handler writes into a local value, so a handler that throws never touches the caller's
  // result.
  Variant value;
  try {
    Call(member, *parameters, *value.get());
  } catch (const DispatchFailure& failure) {
    return Report(failure, exception);
  } catch (const std::exception& error) {  // from a member or hook that a test added
    return Report({DISP_E_EXCEPTION, error.what()}, exception);
  }
  if (result) {
    *result = *value.get();
    VariantInit(value.get());  // handed over
  }
  return S_OK;
}

void DispatchObject::Call(const Member& member, const DISPPARAMS& parameters, VARIANT& result) {
  const Arguments arguments(parameters);
  std::string call = name_ + "." + Narrow(member.name);
  if (member.kind == Kind::Item) {
    // The index type is checked before the journal entry, so a call with the wrong type is neither
    // recorded nor failed by plan.
    if (arguments[0].vt != VT_I4) throw DispatchFailure{DISP_E_TYPEMISMATCH, {}};
    call.append("(").append(std::to_string(arguments[0].lVal)).append(")");
  }
  journal_->Enter(call);
  member.handle(arguments, result);
}

void ReturnText(VARIANT& result, std::string_view utf8) {
  // The BSTR is detached into the result, and whoever receives the VARIANT owns it.
  result.bstrVal = Bstr(utf8).Detach();
  result.vt = VT_BSTR;
}

void ReturnInteger(VARIANT& result, std::int32_t number) {
  result.vt = VT_I4;
  result.lVal = number;
}

void ReturnBoolean(VARIANT& result, bool value) {
  result.vt = VT_BOOL;
  result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void ReturnObject(VARIANT& result, IDispatch* object) {
  // The result holds a reference of its own to the object.
  if (object) object->AddRef();
  result.vt = VT_DISPATCH;
  result.pdispVal = object;
}

}  // namespace brevado::testing
