// The settings store: every read and write of a setting opens the settings key for that one
// call. The organisation's values (machine hive) take precedence; the caller decides which
// hive to read with IsManagedSetting.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/registry.h"

namespace brevado {

// A value of the wrong type, or a user key that refuses a write. The message names the value.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SettingsStore {
 public:
  explicit SettingsStore(Registry& registry) : registry_(registry) {}

  bool IsManagedSetting(std::string_view name) const;
  // The organisation's value; empty, 0 or true when it is absent.
  std::string ReadManagedString(std::string_view name) const;
  std::int32_t ReadManagedInteger(std::string_view name) const;
  bool ReadManagedBool(std::string_view name) const;

  // The user's value; a missing one is first written with the default.
  std::string ReadUserString(std::string_view name, std::string_view default_value);
  std::int32_t ReadUserInteger(std::string_view name, std::int32_t default_value);
  bool ReadUserBool(std::string_view name, bool default_value);

  void WriteUserString(std::string_view name, std::string_view value);
  void WriteUserInteger(std::string_view name, std::int32_t value);
  void WriteUserBool(std::string_view name, bool value);

 private:
  Registry& registry_;
};

// The attachment mode: 0, 1 or 2 as stored, any other value 0.
std::int32_t NormalizeAttachmentCheck(std::int32_t value);

}  // namespace brevado
