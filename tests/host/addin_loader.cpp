#include "tests/host/addin_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/win32/com_values.h"
#include "core/win32/wide.h"

namespace brevado::testing {

namespace {

using Microsoft::WRL::ComPtr;

// The ProgID is appended straight to this path, which is why the path ends in a backslash.
constexpr wchar_t OutlookAddInsKey[] = L"Software\\Microsoft\\Office\\Outlook\\AddIns\\";

// The values of every attribute of that name in the XML, in their order.
std::vector<std::string> AttributeValues(const std::string& xml, const std::string& name) {
  // The leading space and the trailing equals sign and quote make the name match whole: for "id",
  // neither idMso=" nor customid=" is taken.
  const std::string start = " " + name + "=\"";
  std::vector<std::string> values;
  for (std::size_t at = xml.find(start); at != std::string::npos; at = xml.find(start, at)) {
    // Skips past the opening quote; the value runs up to the next quote, and the next search
    // starts inside this value.
    at += start.size();
    const std::size_t end = xml.find('"', at);
    values.push_back(xml.substr(at, end - at));
  }
  return values;
}

VARIANT Boolean(bool value) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_BOOL;
  variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return variant;
}

}  // namespace

std::unique_ptr<LoadedAddIn> LoadedAddIn::Load(const std::wstring& prog_id,
                                               OutlookObjectModel& model,
                                               StandInOutlookApplication& application) {
  DWORD load_behavior = 0;
  DWORD size = sizeof load_behavior;
  // The value must be a DWORD equal to 3. A missing value, a value of another type, or any other
  // number fails the test and creates nothing.
  if (RegGetValueW(HKEY_CURRENT_USER, (OutlookAddInsKey + prog_id).c_str(), L"LoadBehavior",
                   RRF_RT_REG_DWORD, nullptr, &load_behavior, &size) != ERROR_SUCCESS ||
      load_behavior != 3) {
    ADD_FAILURE() << "not among Outlook's add-ins to load at start-up: " << Narrow(prog_id);
    return nullptr;
  }
  CLSID class_id{};
  HRESULT result = CLSIDFromProgID(prog_id.c_str(), &class_id);
  if (FAILED(result)) {
    ADD_FAILURE() << "ProgID not found: 0x" << std::hex << result;
    return nullptr;
  }
  ComPtr<_IDTExtensibility2> extensibility;
  // The object is asked for _IDTExtensibility2 directly, so a class without that interface fails
  // here.
  result = CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&extensibility));
  if (FAILED(result)) {
    ADD_FAILURE() << "CoCreateInstance failed: 0x" << std::hex << result;
    return nullptr;
  }
  return std::unique_ptr<LoadedAddIn>(
      new LoadedAddIn(model, application, std::move(extensibility)));
}

LoadedAddIn::LoadedAddIn(OutlookObjectModel& model, StandInOutlookApplication& application,
                         ComPtr<_IDTExtensibility2> extensibility)
    : model_(model), application_(application), extensibility_(std::move(extensibility)) {}

LoadedAddIn::~LoadedAddIn() {
  // Ensures the add-in still gets its shutdown calls when a test never calls Disconnect.
  if (connected_) Disconnect();
}

void LoadedAddIn::Connect(office::ext_ConnectMode mode) {
  SAFEARRAY* custom = nullptr;
  // A fresh COMAddIn object from the model is handed over as the add-in's own instance.
  ComPtr<IDispatch> add_in_instance = model_.Make<DispatchObject>("COMAddIn");
  EXPECT_EQ(extensibility_->OnConnection(static_cast<IDispatch*>(&application_), mode,
                                         add_in_instance.Get(), &custom),
            S_OK);
  // Set even when OnConnection did not return S_OK, so the destructor still sends the shutdown
  // calls.
  connected_ = true;
}

void LoadedAddIn::StartupComplete() {
  SAFEARRAY* custom = nullptr;
  EXPECT_EQ(extensibility_->OnStartupComplete(&custom), S_OK);
}

void LoadedAddIn::Disconnect() {
  SAFEARRAY* custom = nullptr;
  EXPECT_EQ(extensibility_->OnBeginShutdown(&custom), S_OK);
  // OnBeginShutdown always comes first, and the mode is always host shutdown, whatever ends the
  // test.
  EXPECT_EQ(extensibility_->OnDisconnection(office::ext_dm_HostShutdown, &custom), S_OK);
  connected_ = false;
}

std::string LoadedAddIn::GetCustomUI(const std::string& ribbon_id) {
  ComPtr<IRibbonExtensibility> ribbon;
  EXPECT_EQ(extensibility_.As(&ribbon), S_OK);
  // The failed As has already failed the test. The empty XML then gives LoadRibbon no ids and no
  // onLoad.
  if (!ribbon) return {};
  const Bstr id(ribbon_id);
  Bstr xml;
  EXPECT_EQ(ribbon->GetCustomUI(id.get(), xml.address()), S_OK);
  return Utf8FromBstr(xml.get());
}

HRESULT LoadedAddIn::Call(const std::wstring& name, std::span<VARIANT> arguments, VARIANT* result) {
  ComPtr<IDispatch> dispatch;
  EXPECT_EQ(extensibility_.As(&dispatch), S_OK);
  // GetIDsOfNames takes non-const strings, so the name is copied into a buffer it may write.
  std::wstring member = name;
  LPOLESTR names[] = {member.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT found = dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(found)) return found;
  // IDispatch expects arguments last first, so the declared (control, cancelDefault) go over as
  // (cancelDefault, control). The copies keep the same pointers, so a by-reference argument still
  // writes into the caller's variable.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  return dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, result,
                          nullptr, nullptr);
}

// Each call makes a new control named "Control <id>", and the journal records calls on it under
// that name.
VARIANT LoadedAddIn::Control(const std::string& id) {
  StandInRibbonControl* control = model_.Make<StandInRibbonControl>("Control " + id);
  control->id = id;
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_DISPATCH;
  variant.pdispVal = control;  // the model keeps it alive for the call
  return variant;
}

void LoadedAddIn::LoadRibbon(const std::string& ribbon_id, StandInRibbonUi& ribbon) {
  const std::string xml = GetCustomUI(ribbon_id);
  const std::vector<std::string> ids = AttributeValues(xml, "id");
  // Every id in the XML, from any element, becomes known to the ribbon, so InvalidateControl
  // accepts it.
  ribbon.ids.insert(ids.begin(), ids.end());
  const std::vector<std::string> on_load = AttributeValues(xml, "onLoad");
  // Exactly one onLoad is required; with none or with several, the test stops here.
  ASSERT_EQ(on_load.size(), 1u) << xml;
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_DISPATCH;
  // The ribbon object itself is passed, with no reference added for the call.
  argument.pdispVal = &ribbon;
  EXPECT_EQ(Call(Wide(on_load.front()), std::span(&argument, 1), nullptr), S_OK);
}

bool LoadedAddIn::GetVisible(const std::string& control_id) {
  VARIANT argument = Control(control_id);
  Variant result;
  EXPECT_EQ(Call(L"RibbonGetVisible", std::span(&argument, 1), result.get()), S_OK);
  EXPECT_EQ(result.type(), VT_BOOL);
  // Any non-zero VARIANT_BOOL counts as visible.
  return result.get()->boolVal != VARIANT_FALSE;
}

std::string LoadedAddIn::GetLabel(const std::string& control_id) {
  VARIANT argument = Control(control_id);
  Variant result;
  EXPECT_EQ(Call(L"RibbonGetLabel", std::span(&argument, 1), result.get()), S_OK);
  EXPECT_EQ(result.type(), VT_BSTR);
  // A result of the wrong type is reported and gives an empty label, rather than reading bstrVal
  // from a value of another type.
  return result.type() == VT_BSTR ? Utf8FromBstr(result.get()->bstrVal) : std::string();
}

ComPtr<IPictureDisp> LoadedAddIn::GetImage(const std::string& control_id) {
  VARIANT argument = Control(control_id);
  Variant result;
  EXPECT_EQ(Call(L"RibbonGetImage", std::span(&argument, 1), result.get()), S_OK);
  ComPtr<IPictureDisp> picture;
  // A result that is not a dispatch, a null object, or an object without IPictureDisp gives a null
  // picture.
  if (result.type() == VT_DISPATCH && result.get()->pdispVal != nullptr) {
    result.get()->pdispVal->QueryInterface(IID_PPV_ARGS(&picture));
  }
  return picture;
}

void LoadedAddIn::OnAction(const std::string& control_id) {
  VARIANT argument = Control(control_id);
  EXPECT_EQ(Call(L"RibbonOnAction", std::span(&argument, 1), nullptr), S_OK);
}

bool LoadedAddIn::OnCommand(const std::string& id_mso) {
  VARIANT_BOOL cancel_default = VARIANT_TRUE;  // the add-in must set it
  VARIANT arguments[2] = {Control(id_mso), {}};
  arguments[1].vt = VT_BOOL | VT_BYREF;
  // Because cancel_default starts as true, a handler that never writes through this pointer reads
  // as cancelling the built-in command.
  arguments[1].pboolVal = &cancel_default;
  EXPECT_EQ(Call(L"RibbonOnCommand", arguments, nullptr), S_OK);
  return cancel_default != VARIANT_FALSE;
}

bool LoadedAddIn::OnToggleCommand(const std::string& id_mso, bool pressed) {
  VARIANT_BOOL cancel_default = VARIANT_TRUE;
  // The declared order is control, pressed, cancelDefault; Call reverses it before Invoke.
  VARIANT arguments[3] = {Control(id_mso), Boolean(pressed), {}};
  arguments[2].vt = VT_BOOL | VT_BYREF;
  arguments[2].pboolVal = &cancel_default;
  EXPECT_EQ(Call(L"RibbonOnToggle", arguments, nullptr), S_OK);
  return cancel_default != VARIANT_FALSE;
}

}  // namespace brevado::testing
