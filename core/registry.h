// The registry port: the add-in's settings key in the machine hive (the organisation's
// values, read only) and in the current user's hive (created when missing).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brevado {

enum class RegistryValueType { String, ExpandString, Dword, Other };

// One stored value as the registry reports it.
struct RegistryValue {
  RegistryValueType type = RegistryValueType::Other;
  std::uint32_t size = 0;   // bytes of data, a string's terminating zero included
  std::string text;         // String and ExpandString: the text before the first zero
  std::int32_t number = 0;  // Dword: its value
};

// An open settings key; closed when destroyed.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  // The value, or nothing when it does not exist (or the key could not be opened).
  virtual std::optional<RegistryValue> Query(std::string_view name) const = 0;
  // Write a REG_SZ with its terminating zero / a REG_DWORD, replacing any value of that
  // name and type. False when the value cannot be written.
  virtual bool SetString(std::string_view name, std::string_view text) = 0;
  virtual bool SetDword(std::string_view name, std::int32_t number) = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // The organisation's settings key, read only. A key that is missing or cannot be read
  // behaves as one without values.
  virtual std::unique_ptr<RegistryKey> OpenMachineSettings() const = 0;
  // The user's settings key with full access, created when missing. A key that cannot be
  // opened has no values and refuses every write.
  virtual std::unique_ptr<RegistryKey> OpenUserSettings() = 0;
};

}  // namespace brevado
