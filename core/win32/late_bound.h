// Calls on a COM object by member name, through IDispatch: GetIDsOfNames, then Invoke; with
// the DISPIDs of the object's interface kept (DispatchIds), each member is looked up once.
// Every failure, whatever the object reports, throws DispatchError.
#pragma once

#include <windows.h>

#include <oaidl.h>
#include <wrl/client.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/win32/com_values.h"

namespace brevado {

// What the object said went wrong, or, when it said nothing, which call failed and how.
class DispatchError : public std::runtime_error {
 public:
  DispatchError(const std::string& message, HRESULT code)
      : std::runtime_error(message), code_(code) {}
  HRESULT code() const { return code_; }

 private:
  HRESULT code_;
};

// The DISPIDs of one interface's members, by member name. An interface described by a type
// library gives each member the same DISPID on every object, so one look-up serves every
// later call on any of its objects.
class DispatchIds {
 public:
  std::optional<DISPID> Find(std::wstring_view member) const;
  void Remember(std::wstring_view member, DISPID id);

 private:
  mutable std::mutex mutex_;
  std::map<std::wstring, DISPID, std::less<>> ids_;
};

class LateBound {
 public:
  // interface_name only names the object in error messages ("Recipients"). interface_ids, when
  // given, are the DISPIDs of the object's interface, shared by every object of it; without
  // them each call looks its member up.
  LateBound(Microsoft::WRL::ComPtr<IDispatch> object, std::string_view interface_name,
            DispatchIds* interface_ids = nullptr)
      : object_(std::move(object)),
        interface_name_(interface_name),
        interface_ids_(interface_ids) {}

  IDispatch* get() const { return object_.Get(); }

  Variant Get(std::wstring_view property) const;
  // The arguments in the order of the member's declaration.
  Variant Call(std::wstring_view method, std::span<Variant> arguments = {}) const;

 private:
  Variant Invoke(std::wstring_view member, WORD flags, std::span<Variant> arguments) const;
  DISPID LookUp(std::wstring_view member) const;
  [[noreturn]] void Fail(std::wstring_view member, HRESULT result,
                         std::string_view description) const;

  Microsoft::WRL::ComPtr<IDispatch> object_;
  std::string interface_name_;
  DispatchIds* interface_ids_;
};

// A result read as the type the member gives. A value of another type is converted as OLE
// Automation converts it; one that cannot be converted throws DispatchError.
std::string AsText(Variant value);  // empty or null: ""
std::int32_t AsInteger(Variant value);
bool AsBoolean(Variant value);
Microsoft::WRL::ComPtr<IDispatch> AsObject(Variant value);  // empty, null: a null pointer

}  // namespace brevado
