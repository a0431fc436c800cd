// The configuration dialog's Win32 window, built anew from configuration_layout for every
// showing.
#pragma once

#include "config/configuration.h"
#include "config/configuration_layout.h"

namespace brevado {

// A control's identifier in the window (GetDlgItem).
int ConfigurationControlId(const configuration_layout::Control& control);

class Win32ConfigurationView final : public ConfigurationView {
 public:
  // Fills the window from the dialog before it shows, and at every close attempt copies the
  // user's input back and lets the dialog decide; the window is freed when the showing ends.
  void ShowModal(TConfiguration& dialog) override;
};

}  // namespace brevado
