// The list port's file calls, which the list copy rests on. Instantiated over the fake
// (natively) and over the Windows adapter (under Wine), so the fake cannot drift.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "core/lists.h"

namespace brevado::testing {

class ListPlatformEnvironment {
 public:
  virtual ~ListPlatformEnvironment() = default;
  virtual ListPlatform& Port() = 0;
};

struct ListPlatformFactory {
  const char* name;
  std::function<std::unique_ptr<ListPlatformEnvironment>()> make;
  friend void PrintTo(const ListPlatformFactory& factory, std::ostream* out) {
    *out << factory.name;
  }
};

class ListPlatformContract : public ::testing::TestWithParam<ListPlatformFactory> {
 protected:
  void SetUp() override { env_ = GetParam().make(); }
  ListPlatform& Port() { return env_->Port(); }

 private:
  std::unique_ptr<ListPlatformEnvironment> env_;
};

}  // namespace brevado::testing
