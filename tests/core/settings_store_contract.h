// The settings store's behaviour over a registry. Instantiated over the fake registry
// (natively) and over the Windows registry (under Wine), so the fake cannot drift.
#pragma once

#include <gtest/gtest.h>

#include "core/settings_store.h"
#include "tests/core/registry_environment.h"

namespace brevado::testing {

class SettingsStoreContract : public ::testing::TestWithParam<RegistryEnvironmentFactory> {
 protected:
  void SetUp() override { env_ = GetParam().make(); }

  RegistryEnvironment& Env() { return *env_; }
  SettingsStore Store() { return SettingsStore(env_->Port()); }

 private:
  std::unique_ptr<RegistryEnvironment> env_;
};

}  // namespace brevado::testing
