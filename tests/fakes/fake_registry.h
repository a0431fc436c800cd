// An in-memory registry with the typing of the real one: names compared without regard to
// case, strings stored with their terminating zero and read up to their first zero.
#pragma once

#include <map>
#include <string>

#include "core/registry.h"

namespace brevado::testing {

class FakeRegistry final : public Registry {
 public:
  struct Hive {
    bool refuses_access = false;                  // the user key cannot be opened or created
    std::map<std::string, RegistryValue> values;  // by lower-cased name
  };

  std::unique_ptr<RegistryKey> OpenMachineSettings() const override;
  std::unique_ptr<RegistryKey> OpenUserSettings() override;

  // Stores a value as the registry would hold it; text may hold zero characters.
  static void PutString(Hive& hive, std::string_view name, std::string_view text,
                        RegistryValueType type = RegistryValueType::String);
  static void PutDword(Hive& hive, std::string_view name, std::int32_t number);
  static void PutOther(Hive& hive, std::string_view name, std::uint32_t size);

  Hive machine;
  Hive user;
};

}  // namespace brevado::testing
