/*
 * Tests the ribbon XML builder, the control lookup by id and the ribbon membership check against
 * one fixture tree: a tab holding a group with a split button (whose menu holds a button) and a
 * plain button, plus two hooked Office commands. Xml renders that tree for a single ribbon id. The
 * tests compare the whole XML for the appointment ribbon and check what each other ribbon
 * receives. They also check how a property-changing handler alters the markup, and which ids
 * FindRibbonControl and RibbonHolds recognise.
 */
#include "addin/ribbon_xml.h"

#include <gtest/gtest.h>

#include <array>

namespace brevado::testing {
namespace {

// A group like the module's, with a button of its own beside the split button.
class RibbonXmlTest : public ::testing::Test {
 protected:
  // The tree is built bottom-up, and each child is placed in its parent's controls list. Tests
  // therefore reach the controls through tab.controls, not through these locals.
  RibbonXmlTest() {
    RibbonControl entry{.kind = RibbonControlKind::Button, .id = "Entry", .caption = "Valideer"};
    // A control with a glyph gets a getImage callback in the XML. Entry, and the split's own
    // SplitButton, have one; Plain has none and gets no getImage.
    entry.glyph = {.width = 16, .height = 16, .magenta_transparent = true};
    RibbonControl menu{.kind = RibbonControlKind::Menu, .id = "Menu", .caption = "Menu"};
    menu.controls = {entry};
    RibbonControl split{
        .kind = RibbonControlKind::SplitButton, .id = "Split", .caption = "Veilig Verzenden"};
    // Large renders as size="large" on the splitButton. Plain leaves the size unset and renders as
    // size="normal".
    split.size = RibbonControlSize::Large;
    split.glyph = {.width = 105, .height = 122};
    split.controls = {menu};
    RibbonControl plain{
        .kind = RibbonControlKind::Button, .id = "Plain", .caption = "A & <b> \"c\""};
    RibbonControl group{.kind = RibbonControlKind::Group, .id = "Group", .caption = "Brevado"};
    // Renders as the group's insertBeforeMso attribute.
    group.insert_before_id_mso = "GroupActions";
    group.controls = {split, plain};

    tab.id_mso = "TabAppointment";
    tab.ribbons = {RibbonSet::OutlookAppointment};
    // Through this set the tab also shows on the MMS compose ribbon, as the test at 585 checks.
    tab.ribbons_2010 = {RibbonSet::OutlookMMSCompose2010};
    tab.controls = {group};

    toggle.id_mso = "InviteAttendees";
    // A toggle command is hooked with onAction="RibbonOnToggle"; the default type gets
    // RibbonOnCommand.
    toggle.control_type = RibbonCommandType::ToggleButton;
    toggle.ribbons = {RibbonSet::OutlookAppointment};
    button.id_mso = "CancelInvitation";
    // Only this command names the mail compose ribbon, so that ribbon gets it and nothing else.
    button.ribbons = {RibbonSet::OutlookAppointment, RibbonSet::OutlookMailCompose};
  }

  // Renders the fixture's tabs and commands for the given ribbon id; an unknown or empty id yields
  // an empty string.
  std::string Xml(std::string_view ribbon_id) const { return RibbonXml(tabs, commands, ribbon_id); }

  RibbonTab tab;
  RibbonCommand toggle;
  RibbonCommand button;
  // Both arrays point into the fixture's own members, so a test that edits tab, toggle or button
  // changes what Xml and the lookups see.
  std::array<const RibbonTab*, 1> tabs{&tab};
  std::array<const RibbonCommand*, 2> commands{&toggle, &button};
};

TEST_F(RibbonXmlTest, DeclaresTheCommandsAndTheGroupOfTheAskedRibbon) {
  EXPECT_EQ(
      Xml("Microsoft.Outlook.Appointment"),
      R"(<customUI xmlns="http://schemas.microsoft.com/office/2006/01/customui" onLoad="RibbonOnLoadAppointment">
  <commands>
    <command idMso="InviteAttendees" onAction="RibbonOnToggle"/>
    <command idMso="CancelInvitation" onAction="RibbonOnCommand"/>
  </commands>
  <ribbon>
    <tabs>
      <tab idMso="TabAppointment">
        <group id="Group" label="Brevado" insertBeforeMso="GroupActions" getVisible="RibbonGetVisible">
          <splitButton id="Split" size="large" getVisible="RibbonGetVisible">
            <button id="SplitButton" label="Veilig Verzenden" getImage="RibbonGetImage" onAction="RibbonOnAction"/>
            <menu id="Menu" label="Menu" getVisible="RibbonGetVisible">
              <button id="Entry" label="Valideer" getImage="RibbonGetImage" onAction="RibbonOnAction" getVisible="RibbonGetVisible"/>
            </menu>
          </splitButton>
          <button id="Plain" label="A &amp; &lt;b&gt; &quot;c&quot;" onAction="RibbonOnAction" size="normal" getVisible="RibbonGetVisible"/>
        </group>
      </tab>
    </tabs>
  </ribbon>
</customUI>
)");
}

// Mail compose names a command but no tab, so its XML has a <commands> block and no <ribbon>
// element. MMS compose is the reverse: a tab but no commands.
TEST_F(RibbonXmlTest, GivesEachRibbonOnlyWhatNamesIt) {
  const std::string mail = Xml("Microsoft.Outlook.Mail.Compose");
  EXPECT_NE(mail.find(R"(onLoad="RibbonOnLoadMailCompose")"), std::string::npos);
  EXPECT_NE(mail.find(R"(<command idMso="CancelInvitation")"), std::string::npos);
  EXPECT_EQ(mail.find("InviteAttendees"), std::string::npos);
  EXPECT_EQ(mail.find("<ribbon>"), std::string::npos);

  // The MMS ribbon, which only Outlook 2010 has, shows the tab but hooks no command.
  const std::string mms = Xml("Microsoft.OMS.MMS.Compose");
  EXPECT_NE(mms.find(R"(onLoad="RibbonOnLoadMMSCompose")"), std::string::npos);
  EXPECT_NE(mms.find(R"(<tab idMso="TabAppointment">)"), std::string::npos);
  EXPECT_EQ(mms.find("<commands>"), std::string::npos);

  EXPECT_EQ(Xml("Microsoft.Outlook.Explorer"), "");
  EXPECT_EQ(Xml(""), "");
}

TEST_F(RibbonXmlTest, AsksForTheLabelOfAControlWhoseHandlerMayChangeIt) {
  // Once a handler is set, the group's fixed label gives way to a getLabel callback, which appears
  // before insertBeforeMso.
  tab.controls[0].on_property_changing = [](RibbonPropertyType, RibbonPropertyValue&) {};
  EXPECT_NE(Xml("Microsoft.Outlook.Appointment")
                .find(R"(<group id="Group" getLabel="RibbonGetLabel" insertBeforeMso=)"),
            std::string::npos);
}

TEST_F(RibbonXmlTest, FindsTheControlOfEveryIdTheXmlHas) {
  const RibbonControl& group = tab.controls[0];
  const RibbonControl& split = group.controls[0];
  EXPECT_EQ(FindRibbonControl(tabs, "Group"), &group);
  EXPECT_EQ(FindRibbonControl(tabs, "Split"), &split);
  // The split's inner button carries the split's id plus "Button", and lookup maps it back to the
  // split itself. Plain, a button, has no such inner id, and a prefix such as "Spl" matches
  // nothing.
  EXPECT_EQ(FindRibbonControl(tabs, "SplitButton"), &split) << "the split button's own button";
  EXPECT_EQ(FindRibbonControl(tabs, "Entry"), &split.controls[0].controls[0]);
  EXPECT_EQ(FindRibbonControl(tabs, "Plain"), &group.controls[1]);
  EXPECT_EQ(FindRibbonControl(tabs, "PlainButton"), nullptr) << "a button has no own button";
  EXPECT_EQ(FindRibbonControl(tabs, "Spl"), nullptr);
  EXPECT_EQ(FindRibbonControl(tabs, ""), nullptr);
}

TEST_F(RibbonXmlTest, KnowsWhichRibbonsHoldAControl) {
  for (const char* id : {"Group", "Split", "SplitButton", "Menu", "Entry", "Plain"}) {
    // Every id in the tab belongs to the appointment ribbon and, through ribbons_2010, to the MMS
    // one, but not to mail compose.
    EXPECT_TRUE(RibbonHolds(tabs, RibbonSet::OutlookAppointment, id)) << id;
    EXPECT_TRUE(RibbonHolds(tabs, RibbonSet::OutlookMMSCompose2010, id)) << id;
    EXPECT_FALSE(RibbonHolds(tabs, RibbonSet::OutlookMailCompose, id)) << id;
  }
  // A hooked command is Office's own control, not one of the XML's ids.
  EXPECT_FALSE(RibbonHolds(tabs, RibbonSet::OutlookAppointment, "InviteAttendees"));
  EXPECT_FALSE(RibbonHolds(tabs, RibbonSet::OutlookAppointment, "Other"));
}

}  // namespace
}  // namespace brevado::testing
