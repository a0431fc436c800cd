#include "addin/addin_module.h"
#include "config/configuration.h"

namespace brevado {

// The dialog is freed before the snapshot is reloaded. When showing it fails, the exception
// leaves the handler and the snapshot stays as it was.
void TAddInModule::adxRibbonTab1Controls0Controls0Controls0Controls1Click() {
  {
    TConfiguration dialog({services_.settings, services_.lists, services_.message_boxes,
                           services_.configuration_view});
    dialog.ShowModal();
  }
  LoadSettings();
}

}  // namespace brevado
