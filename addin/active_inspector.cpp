#include "addin/active_inspector.h"

namespace brevado {

std::shared_ptr<outlook::Item> ActiveInspectorItem(outlook::Application* application) noexcept {
  if (application == nullptr) return nullptr;
  try {
    const std::shared_ptr<outlook::Inspector> inspector = application->ActiveInspector();
    return inspector == nullptr ? nullptr : inspector->CurrentItem();
  } catch (...) {
    // Whatever Outlook reports here, there is no item to work on.
    return nullptr;
  }
}

}  // namespace brevado
