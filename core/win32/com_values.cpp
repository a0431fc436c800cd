/*
 * Turns UTF-8 into BSTRs and VARIANTs and BSTRs back into text, throwing bad_alloc when a string
 * cannot be allocated. The move operations free what the target held and empty the source, so each
 * string is freed once.
 */
#include "core/win32/com_values.h"

#include <new>
#include <utility>

#include "core/win32/wide.h"

namespace brevado {

namespace {

BSTR AllocateBstr(std::string_view utf8) {
  const std::wstring wide = Wide(utf8);
  // Length-counted, so zeros inside the text are kept.
  BSTR text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!text) throw std::bad_alloc();
  return text;
}

}  // namespace

Bstr::Bstr(std::string_view utf8) : value_(AllocateBstr(utf8)) {}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
  if (this != &other) {
    SysFreeString(value_);
    value_ = other.Detach();
  }
  return *this;
}

BSTR Bstr::Detach() { return std::exchange(value_, nullptr); }

std::string Utf8FromBstr(BSTR text) { return Narrow(WideFromBstr(text)); }

std::wstring WideFromBstr(BSTR text) { return std::wstring(text, SysStringLen(text)); }

Variant::Variant(std::int32_t number) {
  VariantInit(&value_);
  value_.vt = VT_I4;
  value_.lVal = number;
}

Variant::Variant(std::string_view utf8) {
  VariantInit(&value_);
  value_.bstrVal = AllocateBstr(utf8);
  value_.vt = VT_BSTR;
}

Variant Variant::ByReference(Bstr& text) {
  Variant reference;
  // The variant does not own the string: VariantClear leaves by-reference data alone, and the Bstr
  // frees it.
  reference.value_.vt = VT_BSTR | VT_BYREF;
  reference.value_.pbstrVal = text.address();
  return reference;
}

// The source is reset to VT_EMPTY so that its destructor clears nothing the new variant now owns.
Variant::Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    VariantClear(&value_);
    value_ = other.value_;
    VariantInit(&other.value_);
  }
  return *this;
}

}  // namespace brevado
