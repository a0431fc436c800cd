// The Outlook port over Outlook's own objects, called late-bound through IDispatch by member
// name. The kind of an item is found by asking it for Outlook's item interfaces.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <memory>

#include "addin/outlook.h"

namespace brevado::outlook {

// Outlook's application object, as the add-in host hands it over. Null gives null.
std::shared_ptr<Application> WrapApplication(IDispatch* application);

// An item as Outlook's item-send event hands it over. Null gives null.
std::shared_ptr<Item> WrapItem(IDispatch* item);

}  // namespace brevado::outlook
