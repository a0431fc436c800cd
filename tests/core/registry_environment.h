// What a settings-store test needs of a registry besides the port: putting values of any
// type straight into either hive, and a user key that cannot be opened. Implemented over the
// fake and over the real Windows registry, so one suite checks both.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

#include "core/registry.h"

namespace brevado::testing {

enum class Hive { Machine, User };

class RegistryEnvironment {
 public:
  virtual ~RegistryEnvironment() = default;
  virtual Registry& Port() = 0;
  // text may hold zero characters; it is stored with one more terminating zero.
  virtual void PutString(Hive hive, std::string_view name, std::string_view text,
                         bool expandable = false) = 0;
  virtual void PutDword(Hive hive, std::string_view name, std::int32_t number) = 0;
  virtual void PutBinary(Hive hive, std::string_view name, std::uint32_t size) = 0;
  virtual void MakeUserKeyUnopenable() = 0;
};

struct RegistryEnvironmentFactory {
  const char* name;
  std::function<std::unique_ptr<RegistryEnvironment>()> make;
  friend void PrintTo(const RegistryEnvironmentFactory& factory, std::ostream* out) {
    *out << factory.name;
  }
};

}  // namespace brevado::testing
