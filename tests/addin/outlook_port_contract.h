// The Outlook port's behaviour, checked on the scriptable fake (natively) and on the IDispatch
// adapter over the stand-in COM object model (under Wine), so the fake cannot drift.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "addin/outlook.h"
#include "tests/addin/outlook_scenario.h"

namespace brevado::testing {

using PropertyMap = std::map<std::string, outlook::PropertyValue, std::less<>>;

class OutlookEnvironment {
 public:
  virtual ~OutlookEnvironment() = default;
  // Builds the scenario; gives its application through the port under test.
  virtual std::shared_ptr<outlook::Application> Build(const OutlookScenario& scenario) = 0;
  // The calls Outlook saw, named as the scenario names them.
  virtual std::vector<std::string> Calls() const = 0;
  // The item shown: how often it was saved and sent, what its property accessor holds.
  virtual int Saves() const = 0;
  virtual int Sends() const = 0;
  virtual PropertyMap StoredProperties() const = 0;
};

// An environment over one object model; Side is as ScenarioBuilder wants it, plus
// Port(application), which gives the application through the port, and Calls().
template <typename Side>
class ScenarioEnvironment final : public OutlookEnvironment {
 public:
  std::shared_ptr<outlook::Application> Build(const OutlookScenario& scenario) override {
    built_ = ScenarioBuilder<Side>(side_).Build(scenario);
    return side_.Port(built_.application);
  }
  std::vector<std::string> Calls() const override { return side_.Calls(); }
  int Saves() const override {
    if (built_.mail) return built_.mail->saves;
    return built_.appointment ? built_.appointment->saves : 0;
  }
  int Sends() const override {
    if (built_.mail) return built_.mail->sends;
    return built_.appointment ? built_.appointment->sends : 0;
  }
  PropertyMap StoredProperties() const override {
    return built_.property_accessor ? built_.property_accessor->properties : PropertyMap{};
  }

 private:
  Side side_;
  BuiltScenario<Side> built_;
};

struct OutlookEnvironmentFactory {
  const char* name;
  std::function<std::unique_ptr<OutlookEnvironment>()> make;
  friend void PrintTo(const OutlookEnvironmentFactory& factory, std::ostream* out) {
    *out << factory.name;
  }
};

class OutlookPortContract : public ::testing::TestWithParam<OutlookEnvironmentFactory> {};

}  // namespace brevado::testing
