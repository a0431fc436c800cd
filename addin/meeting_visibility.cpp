// The Brevado group of the appointment window is for meetings only: it is shown while the
// active inspector's item is a meeting, and the two built-in commands that turn an
// appointment into a meeting and back make Office ask again.
#include "addin/active_inspector.h"
#include "addin/addin_module.h"

namespace brevado {

namespace {

constexpr std::int32_t olMeeting = 1;

}  // namespace

void TAddInModule::adxRibbonTab2Controls0PropertyChanging(RibbonPropertyType property_type,
                                                          RibbonPropertyValue& value) {
  if (property_type != RibbonPropertyType::Visible) return;
  // Hidden unless the item is found to be a meeting, also when reading its status fails.
  value = false;
  const std::shared_ptr<outlook::Item> item = ActiveInspectorItem(OutlookApp.get());
  if (item == nullptr) return;
  const std::shared_ptr<outlook::AppointmentItem> appointment = item->AsAppointmentItem();
  if (appointment == nullptr) return;
  if (appointment->MeetingStatus() == olMeeting) value = true;
}

void TAddInModule::adxRibbonCommand1Action(bool /*pressed*/, bool& cancel) {
  SetAppointmentGroupVisible(true, cancel);
}

void TAddInModule::adxRibbonCommand2Action(bool /*pressed*/, bool& cancel) {
  SetAppointmentGroupVisible(false, cancel);
}

void TAddInModule::SetAppointmentGroupVisible(bool visible, bool& cancel) {
  // The tab's first control is the group. Its visibility handler has the last word; the
  // invalidation makes Office ask it, whether or not Visible changed.
  SetVisible(adxRibbonTab2.controls.at(0), visible);
  Invalidate(adxRibbonTab2.controls.at(0));
  // The built-in command runs after this hook.
  cancel = false;
}

}  // namespace brevado
