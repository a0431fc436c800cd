/*
 * Runs the settings store contract over the fake registry, and checks how stored attachment-check
 * numbers are normalised. FakeRegistryEnvironment adapts FakeRegistry to the environment interface
 * whose factory the contract's fixture calls in SetUp. Each Put call lands in the fake hive that
 * Of picks.
 */
#include <gtest/gtest.h>

#include "core/settings_store.h"
#include "tests/core/settings_store_contract.h"
#include "tests/fakes/fake_registry.h"

namespace brevado::testing {
namespace {

class FakeRegistryEnvironment final : public RegistryEnvironment {
 public:
  Registry& Port() override { return registry_; }
  void PutString(Hive hive, std::string_view name, std::string_view text,
                 bool expandable) override {
    // Marks the value as an expandable string or a plain one, by the flag.
    FakeRegistry::PutString(
        Of(hive), name, text,
        expandable ? RegistryValueType::ExpandString : RegistryValueType::String);
  }
  void PutDword(Hive hive, std::string_view name, std::int32_t number) override {
    FakeRegistry::PutDword(Of(hive), name, number);
  }
  void PutBinary(Hive hive, std::string_view name, std::uint32_t size) override {
    // Only the size is passed, so the test can see a value that is neither text nor a number.
    FakeRegistry::PutOther(Of(hive), name, size);
  }
  void MakeUserKeyUnopenable() override { registry_.user.refuses_access = true; }

 private:
  FakeRegistry::Hive& Of(Hive hive) {
    // Any hive other than Machine maps to the user hive.
    return hive == Hive::Machine ? registry_.machine : registry_.user;
  }
  FakeRegistry registry_;
};

// The last argument names the instantiation after the factory, so the tests read as Fake.
INSTANTIATE_TEST_SUITE_P(Fake, SettingsStoreContract,
                         ::testing::Values(RegistryEnvironmentFactory{
                             "Fake", [] { return std::make_unique<FakeRegistryEnvironment>(); }}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(NormalizeAttachmentCheck, KeepsTheThreeModesAndMapsEverythingElseToNever) {
  // The extremes show that values outside 0 to 2 fall back to 0 and do not wrap, e.g. -1 and
  // INT32_MAX.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}};
  for (const auto& [stored, mode] : cases) {
    EXPECT_EQ(NormalizeAttachmentCheck(stored), mode) << stored;
  }
}

}  // namespace
}  // namespace brevado::testing
