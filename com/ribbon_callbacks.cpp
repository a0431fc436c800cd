/*
 * Connects Office's ribbon callbacks to the host layer through one table of names, DISPIDs and
 * argument counts. GetId finds a name in that table without regard to letter case and returns its
 * DISPID; Invoke looks the same DISPID up again, checks the argument count, reads the control's id
 * from the first argument and passes it to host_. The OnLoad callbacks instead receive Office's
 * IRibbonUI and wrap it in OfficeRibbonUi, through which the host can later invalidate controls.
 * GetImage turns the host's control data into a picture.
 */
#include "com/ribbon_callbacks.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <memory>
#include <string_view>

#include <wrl/client.h>

#include "addin/ribbon_xml.h"
#include "com/glyph_pictures.h"
#include "core/win32/late_bound.h"
#include "core/win32/wide.h"

namespace brevado::com {

namespace {

using Microsoft::WRL::ComPtr;

// DISPIDs count up from 1 in declaration order; these are the values GetId gives Office and Invoke
// switches on, so the table and the switch must agree.
enum Callback : DISPID {
  OnLoadMailCompose = 1,
  OnLoadAppointment,
  OnLoadMMSCompose,
  GetVisible,
  GetLabel,
  GetImage,
  OnAction,
  OnCommand,
  OnToggleCommand,
};

// One row per callback: the name GetId matches, its DISPID, and the exact argument count Invoke
// demands.
struct CallbackName {
  std::string_view name;
  DISPID id;
  UINT argument_count;
};

// The three OnLoad rows differ only by ribbon set, so Invoke can tell from the DISPID alone which
// ribbon loaded.
constexpr std::array<CallbackName, 9> Callbacks{{
    {ribbon_callback::OnLoad(RibbonSet::OutlookMailCompose), OnLoadMailCompose, 1},
    {ribbon_callback::OnLoad(RibbonSet::OutlookAppointment), OnLoadAppointment, 1},
    {ribbon_callback::OnLoad(RibbonSet::OutlookMMSCompose2010), OnLoadMMSCompose, 1},
    {ribbon_callback::GetVisible, GetVisible, 1},
    {ribbon_callback::GetLabel, GetLabel, 1},
    {ribbon_callback::GetImage, GetImage, 1},
    {ribbon_callback::OnAction, OnAction, 1},
    {ribbon_callback::OnCommand, OnCommand, 2},
    {ribbon_callback::OnToggleCommand, OnToggleCommand, 3},
}};

// Office's IRibbonUI of one loaded ribbon. A refusal, such as E_INVALIDARG for an id the
// ribbon does not have, throws.
class OfficeRibbonUi final : public RibbonUi {
 public:
  explicit OfficeRibbonUi(ComPtr<IDispatch> ribbon_ui) : ribbon_ui_(std::move(ribbon_ui)) {}

  void InvalidateControl(const std::string& id) override {
    // Calls IRibbonUI's InvalidateControl late-bound by name, with the id as its only argument.
    std::array<Variant, 1> arguments{Variant(std::string_view(id))};
    LateBound(ribbon_ui_, "IRibbonUI").Call(L"InvalidateControl", arguments);
  }

 private:
  ComPtr<IDispatch> ribbon_ui_;
};

bool SameNameIgnoringCase(std::string_view ascii, std::wstring_view name) {
  if (ascii.size() != name.size()) return false;
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    // Each byte is widened and lowered before comparing, so "getlabel" and "GetLabel" match.
    if (towlower(static_cast<wint_t>(ascii[i])) != towlower(static_cast<wint_t>(name[i]))) {
      return false;
    }
  }
  return true;
}

// IDispatch passes the arguments last first; position counts in the order of declaration.
const VARIANT& Argument(const DISPPARAMS& parameters, UINT position) {
  // Example: with cArgs 3, position 0 reads rgvarg[2] and position 2 reads rgvarg[0].
  return parameters.rgvarg[parameters.cArgs - 1 - position];
}

ComPtr<IDispatch> ObjectArgument(const VARIANT& argument) {
  ComPtr<IUnknown> object;
  switch (argument.vt) {
    case VT_DISPATCH:
      object = argument.pdispVal;
      break;
    case VT_UNKNOWN:
      object = argument.punkVal;
      break;
    case VT_DISPATCH | VT_BYREF:
      object = *argument.ppdispVal;
      break;
    // Any other type, VT_EMPTY included, gives null, as does an object without IDispatch.
    default:
      break;
  }
  ComPtr<IDispatch> dispatch;
  if (object) object.As(&dispatch);
  return dispatch;
}

// The id of the control that calls back: the XML's id, or the idMso of a hooked command.
std::string ControlId(const VARIANT& control) {
  const ComPtr<IDispatch> object = ObjectArgument(control);
  if (!object) throw DispatchError("the ribbon passed no control", E_INVALIDARG);
  return AsText(LateBound(object, "IRibbonControl").Get(L"Id"));
}

bool BooleanArgument(const VARIANT& argument) {
  VARIANT converted;
  VariantInit(&converted);
  // A VT_I4 of 1 converts to VARIANT_TRUE; a failed conversion counts as false.
  const HRESULT result = VariantChangeType(&converted, const_cast<VARIANT*>(&argument), 0, VT_BOOL);
  return SUCCEEDED(result) && converted.boolVal != VARIANT_FALSE;
}

// Writes a by-reference Boolean argument, such as a command's cancelDefault.
HRESULT SetByReference(const VARIANT& argument, bool value) {
  const VARIANT_BOOL flag = value ? VARIANT_TRUE : VARIANT_FALSE;
  if (argument.vt == (VT_BOOL | VT_BYREF)) {
    *argument.pboolVal = flag;
    return S_OK;
  }
  if (argument.vt == (VT_VARIANT | VT_BYREF)) {
    // The old content is cleared first so that a string or object held there is released.
    VariantClear(argument.pvarVal);
    argument.pvarVal->vt = VT_BOOL;
    argument.pvarVal->boolVal = flag;
    return S_OK;
  }
  // Any other type leaves the argument untouched.
  return DISP_E_TYPEMISMATCH;
}

void ReturnBoolean(VARIANT* result, bool value) {
  if (result == nullptr) return;
  VariantInit(result);
  result->vt = VT_BOOL;
  result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void ReturnText(VARIANT* result, std::string_view text) {
  if (result == nullptr) return;
  VariantInit(result);
  result->vt = VT_BSTR;
  // Detached, the string belongs to the caller's VARIANT.
  result->bstrVal = Bstr(text).Detach();
}

}  // namespace

HRESULT RibbonCallbacks::GetId(const wchar_t* name, DISPID* id) {
  *id = DISPID_UNKNOWN;
  if (name == nullptr) return DISP_E_UNKNOWNNAME;
  for (const CallbackName& callback : Callbacks) {
    if (SameNameIgnoringCase(callback.name, name)) {
      *id = callback.id;
      return S_OK;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT RibbonCallbacks::Invoke(DISPID id, const DISPPARAMS& parameters, VARIANT* result) {
  const auto callback = std::find_if(Callbacks.begin(), Callbacks.end(),
                                     [&](const CallbackName& known) { return known.id == id; });
  if (callback == Callbacks.end()) return DISP_E_MEMBERNOTFOUND;
  // These checks run before any argument is read, so Argument never indexes outside rgvarg.
  if (parameters.cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  if (parameters.cArgs != callback->argument_count) return DISP_E_BADPARAMCOUNT;

  // An IRibbonControl for most callbacks, the IRibbonUI for the OnLoad ones.
  const VARIANT& first = Argument(parameters, 0);
  switch (id) {
    case OnLoadMailCompose:
    case OnLoadAppointment:
    case OnLoadMMSCompose: {
      ComPtr<IDispatch> ribbon_ui = ObjectArgument(first);
      if (!ribbon_ui) return DISP_E_TYPEMISMATCH;
      const RibbonSet ribbon = id == OnLoadMailCompose   ? RibbonSet::OutlookMailCompose
                               : id == OnLoadAppointment ? RibbonSet::OutlookAppointment
                                                         : RibbonSet::OutlookMMSCompose2010;
      host_.RibbonLoaded(ribbon, std::make_unique<OfficeRibbonUi>(std::move(ribbon_ui)));
      return S_OK;
    }
    case GetVisible:
      ReturnBoolean(result, host_.GetVisible(ControlId(first)));
      return S_OK;
    case GetLabel:
      ReturnText(result, host_.GetLabel(ControlId(first)));
      return S_OK;
    case GetImage: {
      const RibbonControl* control = host_.Control(ControlId(first));
      // An id the host does not know is refused; a null picture still returns S_OK, as a
      // VT_DISPATCH holding null.
      if (control == nullptr) return E_INVALIDARG;
      ComPtr<IPictureDisp> picture = GlyphPicture(*control);
      if (result != nullptr) {
        VariantInit(result);
        result->vt = VT_DISPATCH;
        result->pdispVal = picture.Detach();
      }
      return S_OK;
    }
    case OnAction:
      host_.Click(ControlId(first));
      return S_OK;
    case OnCommand:
      // The second argument is cancelDefault; the host's answer is written into it.
      return SetByReference(Argument(parameters, 1), host_.CommandAction(ControlId(first), false));
    case OnToggleCommand:
      // Arguments are control, pressed and cancelDefault; pressed is read at position 1.
      return SetByReference(
          Argument(parameters, 2),
          host_.CommandAction(ControlId(first), BooleanArgument(Argument(parameters, 1))));
  }
  // Reached only by a table id that no case handles.
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace brevado::com
