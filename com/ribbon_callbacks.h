// The ribbon callbacks through which Office asks the add-in object, by name through its
// IDispatch, for what the ribbon XML leaves open and reports clicks and hooked commands; each
// is handed on to the host layer.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include "addin/addin_host.h"

namespace brevado::com {

class RibbonCallbacks {
 public:
  explicit RibbonCallbacks(AddInHost& host) : host_(host) {}

  // The DISPID of a callback name, in any letter case; DISP_E_UNKNOWNNAME for another name.
  static HRESULT GetId(const wchar_t* name, DISPID* id);
  // Calls the callback with Office's arguments (IRibbonControl first) and leaves its answer
  // in result.
  HRESULT Invoke(DISPID id, const DISPPARAMS& parameters, VARIANT* result);

 private:
  AddInHost& host_;
};

}  // namespace brevado::com
