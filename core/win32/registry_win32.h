// The registry port on the Windows registry: the key "software\Orvik Morvane" below
// HKEY_LOCAL_MACHINE (read only) and HKEY_CURRENT_USER, in the 64-bit view.
#pragma once

#include "core/registry.h"

namespace brevado {

class WindowsRegistry final : public Registry {
 public:
  std::unique_ptr<RegistryKey> OpenMachineSettings() const override;
  std::unique_ptr<RegistryKey> OpenUserSettings() override;
};

}  // namespace brevado
