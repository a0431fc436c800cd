// Calls on a COM object by member name, through IDispatch: GetIDsOfNames, then Invoke.
// Every failure, whatever the object reports, throws DispatchError.
#pragma once

#include <windows.h>

#include <oaidl.h>
#include <wrl/client.h>

#include <cstdint>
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

class LateBound {
 public:
  // interface_name only names the object in error messages ("Recipients").
  LateBound(Microsoft::WRL::ComPtr<IDispatch> object, std::string_view interface_name)
      : object_(std::move(object)), interface_name_(interface_name) {}

  IDispatch* get() const { return object_.Get(); }

  Variant Get(std::wstring_view property) const;
  // The arguments in the order of the member's declaration.
  Variant Call(std::wstring_view method, std::span<Variant> arguments = {}) const;

 private:
  Variant Invoke(std::wstring_view member, WORD flags, std::span<Variant> arguments) const;
  [[noreturn]] void Fail(std::wstring_view member, HRESULT result,
                         std::string_view description) const;

  Microsoft::WRL::ComPtr<IDispatch> object_;
  std::string interface_name_;
};

// A result read as the type the member gives. A value of another type is converted as OLE
// Automation converts it; one that cannot be converted throws DispatchError.
std::string AsText(Variant value);  // empty or null: ""
std::int32_t AsInteger(Variant value);
bool AsBoolean(Variant value);
Microsoft::WRL::ComPtr<IDispatch> AsObject(Variant value);  // empty, null: a null pointer

}  // namespace brevado
