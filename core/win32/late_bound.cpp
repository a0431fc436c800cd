/*
 * Calls members of an IDispatch object by name, taking each DISPID from the shared DispatchIds
 * when one is remembered and from GetIDsOfNames otherwise. Invoke hands the arguments over in
 * reverse order and retries once with a fresh DISPID when a remembered one is not found. Every
 * failure goes through Fail, which throws DispatchError with the object's own description or with
 * a message built from the member name, the HRESULT and the system's text. The As functions then
 * turn the returned Variant into a C++ value, using VariantChangeType when its type differs.
 */
#include "core/win32/late_bound.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "core/win32/unique_any.h"
#include "core/win32/wide.h"

namespace brevado {

namespace {

// Owns the strings Invoke may leave in an EXCEPINFO.
struct ExceptionInfo {
  EXCEPINFO info{};
  ~ExceptionInfo() {
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
  }
  std::string Description() {
    // The description may be filled in only on request, so this runs before bstrDescription is
    // read.
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    return Utf8FromBstr(info.bstrDescription);
  }
  // An exception that sets only wCode leaves scode at zero, so DISP_E_EXCEPTION is used to keep
  // the code a failure.
  HRESULT Code() const { return FAILED(info.scode) ? info.scode : DISP_E_EXCEPTION; }
};

std::string SystemMessage(HRESULT result) {
  UniqueLocalPointer<wchar_t> text;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(text.put()), 0, nullptr);
  // When FormatMessageW knows no text for the code, text stays null and the message is empty.
  std::wstring message(text ? text.get() : L"", text ? length : 0);
  // Trailing line breaks, spaces and the period are cut so that the text can follow ": " in Fail's
  // message.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.pop_back();
  }
  return Narrow(message);
}

Variant Converted(Variant value, VARTYPE type, const char* expected) {
  if (value.type() == type) return value;
  Variant converted;
  const HRESULT result = VariantChangeType(converted.get(), value.get(), 0, type);
  if (FAILED(result)) {
    char code[16];
    // VT_DISPATCH (9), for example, prints as "0x0009".
    std::snprintf(code, sizeof code, "0x%04X", value.type());
    throw DispatchError(std::string("Outlook gave a value of type ") + code + " where " + expected +
                            " was expected",
                        result);
  }
  return converted;
}

bool IsEmptyOrNull(const Variant& value) {
  return value.type() == VT_EMPTY || value.type() == VT_NULL;
}

}  // namespace

Variant LateBound::Get(std::wstring_view property) const {
  return Invoke(property, DISPATCH_PROPERTYGET, {});
}

Variant LateBound::Call(std::wstring_view method, std::span<Variant> arguments) const {
  return Invoke(method, DISPATCH_METHOD, arguments);
}

std::optional<DISPID> DispatchIds::Find(std::wstring_view member) const {
  const std::lock_guard lock(mutex_);
  const auto found = ids_.find(member);
  if (found == ids_.end()) return std::nullopt;
  return found->second;
}

void DispatchIds::Remember(std::wstring_view member, DISPID id) {
  const std::lock_guard lock(mutex_);
  ids_.insert_or_assign(std::wstring(member), id);
}

Variant LateBound::Invoke(std::wstring_view member, WORD flags,
                          std::span<Variant> arguments) const {
  const std::optional<DISPID> remembered =
      interface_ids_ ? interface_ids_->Find(member) : std::nullopt;
  // A remembered DISPID saves the GetIDsOfNames round trip on every later call.
  DISPID id = remembered ? *remembered : LookUp(member);

  // IDispatch takes the arguments last first.
  std::vector<VARIANT> reversed;
  reversed.reserve(arguments.size());
  for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
    // The VARIANT structs are copied bitwise and never cleared here, so the Variants in arguments
    // keep owning their contents.
    reversed.push_back(*argument->get());
  }
  DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  Variant value;
  ExceptionInfo exception;
  UINT argument_error = 0;
  const auto invoke = [&] {
    return object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, value.get(),
                           &exception.info, &argument_error);
  };
  HRESULT result = invoke();
  // An object that does not know a remembered DISPID numbers its members otherwise, or lacks
  // the member: its own answer to the name decides, so the call reaches the member or fails
  // as it would have without the remembered DISPID.
  if (result == DISP_E_MEMBERNOTFOUND && remembered) {
    const DISPID own = LookUp(member);
    // When the object gives the same DISPID again, a second call would fail the same way, so the
    // first result stands.
    if (own != id) {
      id = own;
      result = invoke();
    }
  }
  // Fail throws, so the next line is reached only for failures other than an exception.
  if (result == DISP_E_EXCEPTION) Fail(member, exception.Code(), exception.Description());
  if (FAILED(result)) Fail(member, result, {});
  return value;
}

// Asks the object for the member's DISPID, and remembers it for the interface.
DISPID LateBound::LookUp(std::wstring_view member) const {
  std::wstring name(member);
  LPOLESTR names[] = {name.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT result = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(result)) Fail(member, result, {});
  // Without interface_ids_ nothing is kept, and each call looks its member up again.
  if (interface_ids_) interface_ids_->Remember(member, id);
  return id;
}

void LateBound::Fail(std::wstring_view member, HRESULT result, std::string_view description) const {
  // What Outlook says is what the user is shown; without it, say which call failed and how.
  if (!description.empty()) throw DispatchError(std::string(description), result);
  char code[16];
  // 0x80020006, for example, prints as "0x80020006", zero-padded to eight digits.
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  std::string message = interface_name_ + "." + Narrow(member) + " failed (" + code + ")";
  const std::string system_message = SystemMessage(result);
  if (!system_message.empty()) message += ": " + system_message;
  throw DispatchError(message, result);
}

std::string AsText(Variant value) {
  if (IsEmptyOrNull(value)) return {};
  // Empty and null give "" before any conversion is tried.
  return Utf8FromBstr(Converted(std::move(value), VT_BSTR, "text").get()->bstrVal);
}

std::int32_t AsInteger(Variant value) {
  return Converted(std::move(value), VT_I4, "an integer").get()->lVal;
}

bool AsBoolean(Variant value) {
  // Any boolVal other than VARIANT_FALSE reads as true.
  return Converted(std::move(value), VT_BOOL, "a Boolean").get()->boolVal != VARIANT_FALSE;
}

Microsoft::WRL::ComPtr<IDispatch> AsObject(Variant value) {
  if (IsEmptyOrNull(value)) return nullptr;
  Variant object = Converted(std::move(value), VT_DISPATCH, "an object");
  // The ComPtr built from pdispVal adds its own reference.
  return object.get()->pdispVal;
}

}  // namespace brevado
