// A user hive that refuses the settings key, as a locked-down profile may: for as long as it
// lives, HKEY_CURRENT_USER of this process is a volatile key, below which the settings key,
// which is not volatile, can be neither opened nor created. Every user read and write of a
// setting fails.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "core/win32/unique_any.h"

namespace brevado::testing {

class RefusingUserHive {
 public:
  RefusingUserHive() {
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Key, 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, hive_.put(), nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, hive_.get()), ERROR_SUCCESS);
  }
  ~RefusingUserHive() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    hive_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, Key);
  }
  RefusingUserHive(const RefusingUserHive&) = delete;
  RefusingUserHive& operator=(const RefusingUserHive&) = delete;

 private:
  static constexpr wchar_t Key[] = L"Software\\BrevadoTestVolatile";
  UniqueKey hive_;
};

}  // namespace brevado::testing
