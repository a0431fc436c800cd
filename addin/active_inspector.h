// The item the user is working on: the one in Outlook's active inspector.
#pragma once

#include <memory>

#include "addin/outlook.h"

namespace brevado {

// The active inspector's current item; null when Outlook is not connected yet, when no
// inspector is open or it shows no item, and when Outlook fails to give either. Nothing is
// shown: every caller then simply has nothing to do.
std::shared_ptr<outlook::Item> ActiveInspectorItem(outlook::Application* application) noexcept;

}  // namespace brevado
