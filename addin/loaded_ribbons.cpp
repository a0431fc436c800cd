/*
 * Holds each loaded ribbon's IRibbonUI, keyed by ribbon set, and passes a control's invalidation
 * only to the ribbons whose XML holds that control.
 */
#include "addin/loaded_ribbons.h"

#include <exception>

#include "addin/ribbon_xml.h"

namespace brevado {

void LoadedRibbons::Add(RibbonSet ribbon, std::unique_ptr<RibbonUi> ribbon_ui) {
  // Assigning over an existing key destroys the IRibbonUI held from that ribbon's earlier load.
  ribbons_.insert_or_assign(ribbon, std::move(ribbon_ui));
}

void LoadedRibbons::InvalidateControl(const std::string& id) {
  for (const auto& [ribbon, ribbon_ui] : ribbons_) {
    if (!RibbonHolds(tabs_, ribbon, id)) continue;
    try {
      ribbon_ui->InvalidateControl(id);
    } catch (const std::exception&) {
      // Refused: see above.
    }
  }
}

}  // namespace brevado
