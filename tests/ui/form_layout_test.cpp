#include "ui/form_layout.h"

#include <gtest/gtest.h>

namespace brevado::testing {
namespace {

TEST(FormLayoutTest, CentresOnThePrimaryDisplayButNotPastTheVirtualDesktopsEdge) {
  struct Case {
    Display display;
    Position expected;
  };
  const Case cases[] = {
      {{1920, 1080, 0, 0}, {742, 345}},
      // A display smaller than the dialog: the dialog starts at the desktop's edge.
      {{400, 300, 0, 0}, {0, 0}},
      // A second display to the left and above: the dialog may reach onto it.
      {{400, 300, -1280, -200}, {-18, -45}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentredOnDisplay(c.display, 436, 390), c.expected)
        << c.display.width << "x" << c.display.height;
  }
}

}  // namespace
}  // namespace brevado::testing
