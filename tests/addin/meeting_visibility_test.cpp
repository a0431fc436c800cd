/*
 * Checks the ribbon group on adxRibbonTab2 and the two commands that touch it, using a module
 * wired to fakes. When the ribbon asks for the group's Visible, the answer is true only when the
 * shown appointment has meeting status 1. Every other item, missing object or failing call gives
 * false, whatever the ribbon passed in. Other properties pass through unchanged. The commands set
 * the group's stored visible flag and ask the ribbon to re-query it. A throwing invalidation
 * escapes the command but leaves cancel false.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/addin/module_fixture.h"

namespace brevado::testing {
namespace {

class MeetingVisibilityTest : public ModuleTest {
 protected:
  // Points the module at the recording ribbon so the commands' invalidations are captured. The
  // test that needs no ribbon sets this back to null.
  MeetingVisibilityTest() { module.ribbon_ui = &ribbon_ui; }

  // The group is the first control of the tab; at() throws if the tab has no controls.
  RibbonControl& Group() { return module.adxRibbonTab2.controls.at(0); }

  // Asks the group's handler, as the ribbon does, starting from what the ribbon passes.
  RibbonPropertyValue Ask(RibbonPropertyType property_type, RibbonPropertyValue value) {
    // The handler gets value by reference and may overwrite it, so what comes back is the
    // handler's answer.
    Group().on_property_changing(property_type, value);
    return value;
  }

  // The appointment is made under the name "Appointment", so its calls are recorded and failed as
  // "Appointment.<Member>". Other slots of the FakeItem stay empty, so the item is an appointment
  // only.
  std::shared_ptr<FakeAppointmentItem> ShowAppointment(std::int32_t meeting_status) {
    auto item = std::make_shared<FakeItem>();
    item->appointment = outlook.Make<FakeAppointmentItem>("Appointment");
    item->appointment->meeting_status = meeting_status;
    module.OutlookApp = outlook.ShowingItem(item);
    return item->appointment;
  }

  RecordingRibbonUi ribbon_ui;
};

TEST_F(MeetingVisibilityTest, TheGroupIsShownForMeetingsOnly) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool visible;
  };
  const Case cases[] = {
      {"Meeting", [this] { ShowAppointment(1); }, true},
      {"Appointment", [this] { ShowAppointment(0); }, false},
      {"MeetingReceived", [this] { ShowAppointment(3); }, false},
      {"MeetingCanceled", [this] { ShowAppointment(5); }, false},
      {"Mail",
       [this] {
         auto item = std::make_shared<FakeItem>();
         item->mail = outlook.Mail();
         module.OutlookApp = outlook.ShowingItem(item);
       },
       false},
      {"Contact", [this] { module.OutlookApp = outlook.ShowingItem(std::make_shared<FakeItem>()); },
       false},
      {"NoItem", [this] { module.OutlookApp = outlook.ShowingItem(nullptr); }, false},
      {"NoInspector", [this] { module.OutlookApp = outlook.Make<FakeApplication>("Application"); },
       false},
      {"OutlookNotConnected", [this] { module.OutlookApp = nullptr; }, false},
      {"ActiveInspectorFails",
       [this] {
         ShowAppointment(1);
         outlook.script->Fail("Application.ActiveInspector");
       },
       false},
      {"CurrentItemFails",
       [this] {
         ShowAppointment(1);
         outlook.script->Fail("Inspector.CurrentItem");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh script, so failures set by an earlier case do not reach this one.
    outlook.script = std::make_shared<OutlookScript>();
    c.arrange();
    // Whatever the group's stored Visible says.
    for (const bool stored : {false, true}) {
      // Both stored values must give the same answer, so the handler decides Visible itself rather
      // than keeping what it was passed.
      EXPECT_EQ(Ask(RibbonPropertyType::Visible, stored), RibbonPropertyValue(c.visible));
    }
  }
  // Answering Visible never invalidates the group.
  EXPECT_TRUE(ribbon_ui.invalidated.empty());
}

// The value starts as true, so the false left after the throw can only have been written by the
// handler before its MeetingStatus read failed.
TEST_F(MeetingVisibilityTest, AFailingMeetingStatusLeavesTheHandlerWithTheGroupHidden) {
  ShowAppointment(1);
  outlook.script->Fail("Appointment.MeetingStatus");
  RibbonPropertyValue value = true;

  EXPECT_THROW(Group().on_property_changing(RibbonPropertyType::Visible, value),
               outlook::OutlookError);

  EXPECT_EQ(value, RibbonPropertyValue(false));
}

TEST_F(MeetingVisibilityTest, OtherPropertiesKeepWhatTheRibbonPassed) {
  ShowAppointment(0);
  for (const RibbonPropertyType property_type :
       {RibbonPropertyType::Caption, RibbonPropertyType::KeyTip, RibbonPropertyType::ScreenTip,
        RibbonPropertyType::SuperTip}) {
    // "Brevado" goes in and must come out unchanged for each of the four properties.
    EXPECT_EQ(Ask(property_type, std::string("Brevado")), RibbonPropertyValue("Brevado"));
  }
  // Status 0 is not a meeting, yet no call reaches Outlook: these properties are answered without
  // reading the item.
  EXPECT_TRUE(outlook.script->Calls().empty());
}

TEST_F(MeetingVisibilityTest, TheHooksSetTheGroupsVisibleAndAlwaysHaveItAskedAgain) {
  struct Step {
    RibbonCommand* command;
    bool pressed;  // the toggle button's state: not read
    bool visible;
    std::size_t invalidations;  // a change of Visible invalidates too
  };
  // Each step invalidates once, plus once more when visible changes. Traced: the group starts
  // visible, so Command1 gives 1. Command2 hides it, giving 2. Command2 again changes nothing,
  // giving 1. Command1 shows it again, giving 2.
  const Step steps[] = {
      {&module.adxRibbonCommand1, true, true, 1},    // InviteAttendees, the group shown already
      {&module.adxRibbonCommand2, false, false, 2},  // CancelInvitation
      {&module.adxRibbonCommand2, false, false, 1},
      {&module.adxRibbonCommand1, false, true, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command->id_mso);
    // Cleared per step, so the expected count is that step's alone.
    ribbon_ui.invalidated.clear();
    bool cancel = false;

    step.command->on_action(step.pressed, cancel);

    EXPECT_FALSE(cancel);
    EXPECT_EQ(Group().visible, step.visible);
    EXPECT_EQ(ribbon_ui.invalidated, std::vector<std::string>(step.invalidations, Group().id));
  }
  // The hooks look at no item: the visibility handler does that when Office asks.
  EXPECT_TRUE(outlook.script->Calls().empty());
}

TEST_F(MeetingVisibilityTest, BeforeTheRibbonHasLoadedTheHooksOnlySetVisible) {
  // With no ribbon, the command must not invalidate anything. The recording ribbon is no longer
  // reachable, so it stays empty.
  module.ribbon_ui = nullptr;
  bool cancel = false;

  module.adxRibbonCommand2.on_action(false, cancel);

  EXPECT_FALSE(Group().visible);
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(ribbon_ui.invalidated.empty());
}

class FailingRibbonUi final : public RibbonUi {
 public:
  // Throws on every invalidation, to check that the command's cancel flag survives an exception
  // from the ribbon.
  void InvalidateControl(const std::string&) override { throw std::runtime_error("no ribbon"); }
};

TEST_F(MeetingVisibilityTest, AFailingInvalidationLeavesTheCommandToRun) {
  FailingRibbonUi failing;
  module.ribbon_ui = &failing;
  for (RibbonCommand* command : {&module.adxRibbonCommand1, &module.adxRibbonCommand2}) {
    bool cancel = false;
    // The ribbon's exception propagates out of on_action, but cancel is never set, so Office still
    // runs the built-in command.
    EXPECT_THROW(command->on_action(true, cancel), std::runtime_error);
    EXPECT_FALSE(cancel);
  }
}

}  // namespace
}  // namespace brevado::testing
