/*
 * Records every box, then answers it from the front of the scripted queue.
 */
#include "tests/fakes/fake_message_boxes.h"

#include <gtest/gtest.h>

namespace brevado::testing {

std::ostream& operator<<(std::ostream& out, const ShownBox& box) {
  // Switches back to decimal so that later numbers in the same stream are not printed in hex.
  return out << "{\"" << box.text << "\", \"" << box.caption << "\", 0x" << std::hex << box.flags
             << std::dec << "}";
}

FakeMessageBoxes::~FakeMessageBoxes() {
  EXPECT_TRUE(answers.empty()) << answers.size() << " scripted answer(s) left: a box was not shown";
}

FakeMessageBoxes& FakeMessageBoxes::Answer(int button) {
  answers.push_back(button);
  return *this;
}

int FakeMessageBoxes::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  // Recorded before the check, so an unexpected box still shows in shown, and it is answered with
  // mb::IdCancel.
  shown.push_back({std::string(text), std::string(caption), flags});
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected message box " << shown.back();
    return mb::IdCancel;
  }
  const int button = answers.front();
  answers.pop_front();
  return button;
}

}  // namespace brevado::testing
