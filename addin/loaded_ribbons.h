// The ribbons that Office has loaded, each with the IRibbonUI it passed to that ribbon's
// onLoad. The module has one control queried again; this asks each ribbon whose XML holds the
// control, and no other, for Office refuses an id that a ribbon does not have.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "addin/ribbon.h"

namespace brevado {

class LoadedRibbons final : public RibbonUi {
 public:
  // tabs: the module's, from which each ribbon's XML is made; they outlive this.
  explicit LoadedRibbons(std::span<const RibbonTab* const> tabs)
      : tabs_(tabs.begin(), tabs.end()) {}

  // A ribbon loaded again replaces what it had.
  void Add(RibbonSet ribbon, std::unique_ptr<RibbonUi> ribbon_ui);

  // A ribbon that refuses is passed over: the control then shows as Office has it until
  // Office asks again, which is no matter for the user's error box. The other ribbons are
  // still asked.
  void InvalidateControl(const std::string& id) override;

 private:
  std::vector<const RibbonTab*> tabs_;
  std::map<RibbonSet, std::unique_ptr<RibbonUi>> ribbons_;
};

}  // namespace brevado
