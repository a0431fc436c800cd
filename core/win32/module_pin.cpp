/*
 * Pins the module that holds this function, found by an address inside it, so FreeLibrary can no
 * longer unload it.
 */
#include "core/win32/module_pin.h"

#include <windows.h>

namespace brevado {

void KeepModuleLoaded() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&KeepModuleLoaded), &module);
}

}  // namespace brevado
