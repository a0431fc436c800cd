// Loads an add-in the way Outlook does: it finds the ProgID among Outlook's add-ins of the
// current user with LoadBehavior 3, creates the class through COM (CLSIDFromProgID, then
// CoCreateInstance in process) and talks to it through Office's add-in interfaces. Ribbon
// callbacks are called by name through the add-in's IDispatch, with stand-in controls, as
// Office calls them.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>
#include <wrl/client.h>

#include <memory>
#include <span>
#include <string>

#include "com/office_interfaces.h"
#include "tests/host/office_stand_ins.h"

namespace brevado::testing {

class LoadedAddIn {
 public:
  // Null, with a test failure, when Outlook would not load it.
  static std::unique_ptr<LoadedAddIn> Load(const std::wstring& prog_id, OutlookObjectModel& model,
                                           StandInOutlookApplication& application);
  // Disconnects it when still connected, then releases it.
  ~LoadedAddIn();
  LoadedAddIn(const LoadedAddIn&) = delete;
  LoadedAddIn& operator=(const LoadedAddIn&) = delete;

  IUnknown* object() const { return extensibility_.Get(); }

  // _IDTExtensibility2 and IRibbonExtensibility; each expects success.
  void Connect(office::ext_ConnectMode mode);
  void StartupComplete();
  void Disconnect();
  std::string GetCustomUI(const std::string& ribbon_id);

  // As Office loads one of its ribbons: asks for its XML, gives ribbon the ids that the XML
  // declares, and calls the XML's onLoad with it. HRESULTs other than S_OK fail the test.
  void LoadRibbon(const std::string& ribbon_id, StandInRibbonUi& ribbon);

  // The ribbon callbacks by name; HRESULTs other than S_OK fail the test.
  bool GetVisible(const std::string& control_id);
  std::string GetLabel(const std::string& control_id);
  Microsoft::WRL::ComPtr<IPictureDisp> GetImage(const std::string& control_id);
  void OnAction(const std::string& control_id);
  // A hooked command; gives the cancelDefault the add-in leaves.
  bool OnCommand(const std::string& id_mso);
  bool OnToggleCommand(const std::string& id_mso, bool pressed);

  // Any callback by name, its arguments in the order of their declaration.
  HRESULT Call(const std::wstring& name, std::span<VARIANT> arguments, VARIANT* result);

 private:
  LoadedAddIn(OutlookObjectModel& model, StandInOutlookApplication& application,
              Microsoft::WRL::ComPtr<_IDTExtensibility2> extensibility);
  // A VT_DISPATCH argument: a new stand-in control with that id.
  VARIANT Control(const std::string& id);

  OutlookObjectModel& model_;
  StandInOutlookApplication& application_;
  Microsoft::WRL::ComPtr<_IDTExtensibility2> extensibility_;
  bool connected_ = false;
};

}  // namespace brevado::testing
