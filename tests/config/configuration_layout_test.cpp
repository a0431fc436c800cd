/*
 * Checks the static control table of the configuration layout. The controls that take the focus,
 * sorted by tab_order, must be exactly seven, in a fixed name order, with orders 0 to 6 and no
 * gaps. No two entries of Controls may share a name.
 */
#include "config/configuration_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace brevado::configuration_layout {
namespace {

TEST(ConfigurationLayoutTest, TabOrderRunsThroughTheSevenControlsThatTakeTheFocus) {
  std::vector<const Control*> focusable;
  for (const Control* control : Controls) {
    if (control->tab_order != NoTabStop) focusable.push_back(control);
  }
  // Sorts by the projection alone; the expected orders 0 to 6 then also prove that no two controls
  // share a tab position.
  std::ranges::sort(focusable, {}, &Control::tab_order);

  std::vector<std::string> names;
  std::vector<int> orders;
  for (const Control* control : focusable) {
    names.emplace_back(control->name);
    orders.push_back(control->tab_order);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Edit1", "Button1", "CheckBox1", "Edit2", "CheckBox2",
                                             "CheckBox4", "ComboBox1"}));
  EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(ConfigurationLayoutTest, EveryControlIsListedOnceUnderItsOwnName) {
  std::set<std::string_view> names;
  for (const Control* control : Controls) names.insert(control->name);
  // The set drops duplicates, so any repeated name makes its size smaller than the table's.
  EXPECT_EQ(names.size(), Controls.size());
}

}  // namespace
}  // namespace brevado::configuration_layout
