// Message boxes answered from a script: every box shown is recorded, and each takes the next
// scripted answer. A box with no answer left fails the test, and so does an answer that no box
// took by the time the fake is destroyed.
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "ui/message_boxes.h"

namespace brevado::testing {

struct ShownBox {
  std::string text;
  std::string caption;
  unsigned flags = 0;
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ShownBox& box);
};

class FakeMessageBoxes final : public MessageBoxes {
 public:
  ~FakeMessageBoxes() override;

  // Queues the answer (mb::IdYes, mb::IdNo, ...) of the next box shown.
  FakeMessageBoxes& Answer(int button);

  int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override;

  std::vector<ShownBox> shown;
  std::deque<int> answers;
};

}  // namespace brevado::testing
