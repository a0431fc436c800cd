// Owning holders for the OLE Automation values that cross IDispatch: BSTR and VARIANT.
// mingw-w64 ships no comsupp library, so these stand in for _bstr_t and _variant_t.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace brevado {

class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::string_view utf8);
  ~Bstr() { SysFreeString(value_); }
  Bstr(Bstr&& other) noexcept : value_(other.Detach()) {}
  Bstr& operator=(Bstr&& other) noexcept;
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;

  BSTR get() const { return value_; }
  // The slot itself, for a by-reference argument: the callee may free and replace the string.
  BSTR* address() { return &value_; }
  // Gives up ownership, as when the string is handed to a caller that frees it.
  BSTR Detach();

 private:
  BSTR value_ = nullptr;
};

// The whole text, zeros included; a null BSTR is the empty string.
std::string Utf8FromBstr(BSTR text);
std::wstring WideFromBstr(BSTR text);

class Variant {
 public:
  Variant() { VariantInit(&value_); }
  explicit Variant(std::int32_t number);
  explicit Variant(std::string_view utf8);  // VT_BSTR
  // VT_BSTR | VT_BYREF: refers to text, which must outlive the variant.
  static Variant ByReference(Bstr& text);
  ~Variant() { VariantClear(&value_); }
  Variant(Variant&& other) noexcept;
  Variant& operator=(Variant&& other) noexcept;
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;

  VARIANT* get() { return &value_; }
  const VARIANT* get() const { return &value_; }
  VARTYPE type() const { return value_.vt; }

 private:
  VARIANT value_;
};

}  // namespace brevado
