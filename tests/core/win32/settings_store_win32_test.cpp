// The settings store over the real registry of the test's Wine prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/win32/registry_keys.h"
#include "core/win32/registry_win32.h"
#include "core/win32/wide.h"
#include "tests/core/settings_store_contract.h"
#include "tests/core/win32/refusing_user_hive.h"

namespace brevado::testing {
namespace {

// Every test writes below this key, which is removed from both hives before and after each test so
// that no value carries over.
constexpr wchar_t SettingsKey[] = L"software\\Orvik Morvane";

class WindowsRegistryEnvironment final : public RegistryEnvironment {
 public:
  WindowsRegistryEnvironment() { RemoveSettingsKeys(); }
  ~WindowsRegistryEnvironment() override {
    // Restores HKEY_CURRENT_USER first. With the override still in place, the delete below would
    // reach the volatile key instead of the real user settings.
    refusing_user_hive_.reset();
    RemoveSettingsKeys();
  }
  WindowsRegistryEnvironment(const WindowsRegistryEnvironment&) = delete;
  WindowsRegistryEnvironment& operator=(const WindowsRegistryEnvironment&) = delete;

  Registry& Port() override { return registry_; }

  void PutString(Hive hive, std::string_view name, std::string_view text,
                 bool expandable) override {
    const std::wstring data = Wide(text);
    // The byte size counts the terminating null: "ab" is three wide characters, six bytes.
    Put(hive, name, expandable ? REG_EXPAND_SZ : REG_SZ, data.c_str(),
        (data.size() + 1) * sizeof(wchar_t));
  }
  void PutDword(Hive hive, std::string_view name, std::int32_t number) override {
    Put(hive, name, REG_DWORD, &number, sizeof number);
  }
  void PutBinary(Hive hive, std::string_view name, std::uint32_t size) override {
    const std::vector<BYTE> data(size, 0x31);
    // A size of zero writes an empty value with no data pointer.
    Put(hive, name, REG_BINARY, size ? data.data() : nullptr, size);
  }

  // The refusing hive stays until this environment is destroyed.
  void MakeUserKeyUnopenable() override { refusing_user_hive_.emplace(); }

 private:
  static void RemoveSettingsKeys() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, SettingsKey);
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
  }

  static void Put(Hive hive, std::string_view name, DWORD type, const void* data,
                  std::size_t size) {
    // Machine maps to HKEY_LOCAL_MACHINE, and every other hive maps to HKEY_CURRENT_USER.
    const UniqueKey key =
        CreateRegistryKey(hive == Hive::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                          SettingsKey, KEY_ALL_ACCESS);
    // A failed ASSERT here returns from Put only; the test is marked failed and goes on.
    ASSERT_TRUE(key);
    ASSERT_EQ(RegSetValueExW(key.get(), Wide(name).c_str(), 0, type, static_cast<const BYTE*>(data),
                             static_cast<DWORD>(size)),
              ERROR_SUCCESS);
  }

  WindowsRegistry registry_;
  std::optional<RefusingUserHive> refusing_user_hive_;
};

// Runs the contract tests against this environment, named Windows in the test names.
INSTANTIATE_TEST_SUITE_P(Windows, SettingsStoreContract,
                         ::testing::Values(RegistryEnvironmentFactory{
                             "Windows",
                             [] { return std::make_unique<WindowsRegistryEnvironment>(); }}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace brevado::testing
