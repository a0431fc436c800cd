/*
 * Reads and writes settings through the registry port, opening a new key for every call. Managed
 * reads go to the machine key and give empty, 0 or true when the value is absent; user reads first
 * write a missing value with its default, then read it back. StringOf and IntegerOf check a
 * value's size and type before its data is used, and each fault becomes a RegistryError that names
 * the value.
 */
#include "core/settings_store.h"

namespace brevado {

namespace {

// Each format passed here holds one %s, which is replaced by the value's name.
RegistryError ErrorFor(std::string_view format, std::string_view name) {
  std::string message(format);
  message.replace(message.find("%s"), 2, name);
  return RegistryError(message);
}

// A value with no data reads as the empty string, whatever its type.
std::string StringOf(const RegistryValue& value, std::string_view name) {
  // The size is checked before the type, so a zero-length value of any type, a DWORD too, reads as
  // empty rather than failing.
  if (value.size == 0) return {};
  if (value.type != RegistryValueType::String && value.type != RegistryValueType::ExpandString) {
    throw ErrorFor("Invalid data type for '%s'", name);
  }
  return value.text;
}

// Integers are read into four bytes: longer data does not fit at all, shorter data of
// another type is the wrong type.
std::int32_t IntegerOf(const RegistryValue& value, std::string_view name) {
  // The size is checked first: an eight-byte value fails as missing data whatever its type, while
  // a string of four bytes or fewer fails as the wrong type.
  if (value.size > 4) throw ErrorFor("Failed to get data for '%s'", name);
  if (value.type != RegistryValueType::Dword) throw ErrorFor("Invalid data type for '%s'", name);
  return value.number;
}

// A missing user value is written with its default first, then read back.
template <typename WriteDefault>
std::optional<RegistryValue> QueryOrCreate(RegistryKey& key, std::string_view name,
                                           WriteDefault write_default) {
  if (auto value = key.Query(name)) return value;
  if (!write_default(key)) throw ErrorFor("Failed to set data for '%s'", name);
  // This second Query can still find nothing; the callers then read it as empty or 0.
  return key.Query(name);
}

}  // namespace

bool SettingsStore::IsManagedSetting(std::string_view name) const {
  return registry_.OpenMachineSettings()->Query(name).has_value();
}

std::string SettingsStore::ReadManagedString(std::string_view name) const {
  const auto value = registry_.OpenMachineSettings()->Query(name);
  return value ? StringOf(*value, name) : std::string();
}

std::int32_t SettingsStore::ReadManagedInteger(std::string_view name) const {
  const auto value = registry_.OpenMachineSettings()->Query(name);
  return value ? IntegerOf(*value, name) : 0;
}

bool SettingsStore::ReadManagedBool(std::string_view name) const {
  const auto value = registry_.OpenMachineSettings()->Query(name);
  // An absent managed flag reads as true, whereas an absent managed integer reads as 0.
  return value ? IntegerOf(*value, name) != 0 : true;
}

std::string SettingsStore::ReadUserString(std::string_view name, std::string_view default_value) {
  // The user key opened here lives until the end of this statement and is closed once the value
  // has been read.
  const auto value = QueryOrCreate(*registry_.OpenUserSettings(), name, [&](RegistryKey& key) {
    return key.SetString(name, default_value);
  });
  return value ? StringOf(*value, name) : std::string();
}

std::int32_t SettingsStore::ReadUserInteger(std::string_view name, std::int32_t default_value) {
  const auto value = QueryOrCreate(*registry_.OpenUserSettings(), name, [&](RegistryKey& key) {
    return key.SetDword(name, default_value);
  });
  return value ? IntegerOf(*value, name) : 0;
}

bool SettingsStore::ReadUserBool(std::string_view name, bool default_value) {
  // Stored as a DWORD of 1 or 0; any nonzero stored number reads as true.
  return ReadUserInteger(name, default_value ? 1 : 0) != 0;
}

void SettingsStore::WriteUserString(std::string_view name, std::string_view value) {
  if (!registry_.OpenUserSettings()->SetString(name, value)) {
    throw ErrorFor("Failed to set data for '%s'", name);
  }
}

void SettingsStore::WriteUserInteger(std::string_view name, std::int32_t value) {
  if (!registry_.OpenUserSettings()->SetDword(name, value)) {
    throw ErrorFor("Failed to set data for '%s'", name);
  }
}

void SettingsStore::WriteUserBool(std::string_view name, bool value) {
  WriteUserInteger(name, value ? 1 : 0);
}

// For example, 2 stays 2, while 3 or -1 becomes 0.
std::int32_t NormalizeAttachmentCheck(std::int32_t value) {
  return value >= 0 && value <= 2 ? value : 0;
}

}  // namespace brevado
