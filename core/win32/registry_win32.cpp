/*
 * Adapts one Win32 registry key, held in a UniqueKey, to the RegistryKey port, and opens the
 * settings key for the machine and for the user. A key that failed to open still yields an object:
 * every query on it returns nothing and every write returns false. Values are read as raw bytes
 * and then decoded by their type.
 */
#include "core/win32/registry_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/win32/registry_keys.h"
#include "core/win32/wide.h"

namespace brevado {

namespace {

// The settings path is absolute, "\software\Orvik Morvane"; the registry wants it relative
// to the hive's root, without the leading backslash.
constexpr wchar_t SettingsKeyPath[] = L"software\\Orvik Morvane";

class WindowsRegistryKey final : public RegistryKey {
 public:
  explicit WindowsRegistryKey(UniqueKey key) : key_(std::move(key)) {}

  std::optional<RegistryValue> Query(std::string_view name) const override {
    if (!key_) return std::nullopt;
    const std::wstring value_name = Wide(name);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key_.get(), value_name.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    // The value may change between the two calls: ask again until the data fits.
    std::vector<BYTE> data;
    // Starting at ERROR_MORE_DATA runs the loop at least once, and each retry uses the larger size
    // that the failed call reported.
    LSTATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
      data.resize(size);
      status = RegQueryValueExW(key_.get(), value_name.c_str(), nullptr, &type, data.data(), &size);
    }
    if (status != ERROR_SUCCESS) return std::nullopt;
    // A successful call sets size to the bytes actually written, which can be fewer than the
    // buffer if the value shrank.
    data.resize(size);
    return Decode(type, data);
  }

  bool SetString(std::string_view name, std::string_view text) override {
    return key_ && WriteRegistryString(key_.get(), Wide(name).c_str(), Wide(text));
  }

  bool SetDword(std::string_view name, std::int32_t number) override {
    // A negative number is stored by its bit pattern, so -1 goes in as 0xFFFFFFFF.
    return key_ && WriteRegistryDword(key_.get(), Wide(name).c_str(), static_cast<DWORD>(number));
  }

 private:
  static RegistryValue Decode(DWORD type, const std::vector<BYTE>& data) {
    RegistryValue value;
    value.size = static_cast<std::uint32_t>(data.size());
    switch (type) {
      case REG_SZ:
      case REG_EXPAND_SZ: {
        value.type = type == REG_SZ ? RegistryValueType::String : RegistryValueType::ExpandString;
        // An odd trailing byte is dropped: 7 bytes give 3 characters.
        std::wstring text(data.size() / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
        value.text = Narrow(std::wstring_view(text.c_str()));  // ends at the first zero
        break;
      }
      case REG_DWORD: {
        value.type = RegistryValueType::Dword;
        std::uint32_t number = 0;
        // At most four bytes are copied: a shorter value leaves the rest of number zero, and a
        // longer one is cut.
        std::memcpy(&number, data.data(), std::min(data.size(), sizeof number));
        value.number = static_cast<std::int32_t>(number);
        break;
      }
      default:
        value.type = RegistryValueType::Other;
    }
    return value;
  }

  UniqueKey key_;
};

}  // namespace

std::unique_ptr<RegistryKey> WindowsRegistry::OpenMachineSettings() const {
  // The machine key is only opened for reading and never created.
  return std::make_unique<WindowsRegistryKey>(
      OpenRegistryKey(HKEY_LOCAL_MACHINE, SettingsKeyPath, KEY_READ));
}

std::unique_ptr<RegistryKey> WindowsRegistry::OpenUserSettings() {
  // The user key is created when it is missing, so the first write can succeed.
  return std::make_unique<WindowsRegistryKey>(
      CreateRegistryKey(HKEY_CURRENT_USER, SettingsKeyPath, KEY_ALL_ACCESS));
}

}  // namespace brevado
