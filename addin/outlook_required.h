// Outlook hands back null where an object is missing. Where the add-in needs the object, a
// null counts as a failing call, so one guard catches both.
#pragma once

#include <memory>

#include "addin/outlook.h"

namespace brevado::outlook {

template <typename T>
T& Required(const std::shared_ptr<T>& object) {
  if (!object) throw OutlookError("Outlook returned no object.");
  return *object;
}

}  // namespace brevado::outlook
