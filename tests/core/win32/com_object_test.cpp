// The COM object base under Wine: the module counts as in use for as long as any code of an
// object runs, its destructor included.
#include "core/win32/com_object.h"

#include <gtest/gtest.h>

namespace brevado::testing {
namespace {

// Notes whether the module still counted as in use while it was being destroyed.
class DestructionProbe final : public ComObject<IUnknown> {
 public:
  explicit DestructionProbe(bool& in_use_while_destroyed)
      : in_use_while_destroyed_(in_use_while_destroyed) {}
  ~DestructionProbe() override { in_use_while_destroyed_ = ModuleInUse(); }

 private:
  IUnknown* Interface(REFIID id) override {
    return FindInterface(id, {{IID_IUnknown, static_cast<IUnknown*>(this)}});
  }

  bool& in_use_while_destroyed_;
};

TEST(ComObject, KeepsTheModuleInUseUntilItsDestructorHasReturned) {
  ASSERT_FALSE(ModuleInUse());
  bool in_use_while_destroyed = false;
  {
    const auto object = MakeComObject<DestructionProbe>(in_use_while_destroyed);
    EXPECT_TRUE(ModuleInUse());
  }
  EXPECT_TRUE(in_use_while_destroyed);
  EXPECT_FALSE(ModuleInUse());
}

}  // namespace
}  // namespace brevado::testing
