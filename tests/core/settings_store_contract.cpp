/*
 * Contract tests for SettingsStore, run over each RegistryEnvironment the suite is instantiated
 * with. Each test puts raw typed values into the machine or user hive through Env, builds a store
 * with Store, then reads or writes through it. Managed reads come only from the machine hive. A
 * user read returns the existing value, or writes the given default and returns it. A wrong type
 * or size raises a RegistryError whose message names the setting.
 */
#include "tests/core/settings_store_contract.h"

#include "core/constants.h"

namespace brevado::testing {
namespace {

// Without a machine key nothing is managed, and the managed reads give an empty string, zero, and
// true for SettingEnableConfiguration.
TEST_P(SettingsStoreContract, WithoutMachineKeyNothingIsManaged) {
  auto store = Store();
  EXPECT_FALSE(store.IsManagedSetting(SettingCheckRecipients));
  EXPECT_FALSE(store.IsManagedSetting(SettingSendSecure));
  EXPECT_TRUE(store.ReadManagedBool(SettingEnableConfiguration));
  EXPECT_EQ(store.ReadManagedString(SettingDomainBookLocation), "");
  EXPECT_EQ(store.ReadManagedInteger("CheckAttachments"), 0);
}

// The user hive's 1 for CheckRecipients is ignored by the managed read, which sees the machine's 0
// and gives false.
TEST_P(SettingsStoreContract, ManagedValuesAreReadFromTheMachineHive) {
  Env().PutDword(Hive::Machine, SettingCheckRecipients, 0);
  Env().PutDword(Hive::Machine, "CheckAttachments", 2);
  Env().PutDword(Hive::Machine, SettingEnableConfiguration, 2);
  Env().PutString(Hive::Machine, SettingDomainBookLocation, "\\\\server\\lijsten\\domains.txt");
  Env().PutDword(Hive::User, SettingCheckRecipients, 1);
  auto store = Store();

  EXPECT_TRUE(store.IsManagedSetting(SettingCheckRecipients));
  EXPECT_FALSE(store.ReadManagedBool(SettingCheckRecipients));
  EXPECT_EQ(store.ReadManagedInteger("CheckAttachments"), 2);
  EXPECT_TRUE(store.ReadManagedBool(SettingEnableConfiguration));  // any non-zero value
  EXPECT_EQ(store.ReadManagedString(SettingDomainBookLocation), "\\\\server\\lijsten\\domains.txt");
  // Value names are compared without regard to case.
  EXPECT_TRUE(store.IsManagedSetting("checkrecipients"));
}

// IsManagedSetting tests whether the value is present, not what it holds.
TEST_P(SettingsStoreContract, EmptyManagedLocationExistsButReadsEmpty) {
  Env().PutString(Hive::Machine, SettingDomainBookLocation, "");
  auto store = Store();
  EXPECT_TRUE(store.IsManagedSetting(SettingDomainBookLocation));
  EXPECT_EQ(store.ReadManagedString(SettingDomainBookLocation), "");
}

// A missing user value is written with its default: integers and Booleans as DWORDs, with true as
// 1, and strings as string values whose size is two bytes per character plus the terminating zero,
// so ten characters give 22 bytes.
TEST_P(SettingsStoreContract, FirstUserReadWritesTheDefault) {
  auto store = Store();
  EXPECT_EQ(store.ReadUserInteger("CheckAttachments", 0), 0);
  EXPECT_TRUE(store.ReadUserBool(SettingCheckRecipients, true));
  EXPECT_EQ(store.ReadUserString(SettingDomainBookLocation, DefaultDomainListUrl),
            DefaultDomainListUrl);

  const auto key = Env().Port().OpenUserSettings();
  const auto attachments = key->Query("CheckAttachments");
  ASSERT_TRUE(attachments);
  EXPECT_EQ(attachments->type, RegistryValueType::Dword);
  EXPECT_EQ(attachments->number, 0);
  EXPECT_EQ(key->Query(SettingCheckRecipients)->number, 1);
  const auto location = key->Query(SettingDomainBookLocation);
  ASSERT_TRUE(location);
  EXPECT_EQ(location->type, RegistryValueType::String);
  EXPECT_EQ(location->text, DefaultDomainListUrl);
  EXPECT_EQ(location->size, (DefaultDomainListUrl.size() + 1) * 2);
}

// Existing values win even when they are empty or, for a Boolean, 2; a DWORD of -1 reads back as
// -1.
TEST_P(SettingsStoreContract, ExistingUserValuesWinOverTheDefault) {
  Env().PutString(Hive::User, SettingDomainBookLocation, "");
  Env().PutDword(Hive::User, SettingCheckPrivacyKeywords, 2);
  Env().PutDword(Hive::User, "CheckAttachments", -1);
  auto store = Store();
  EXPECT_EQ(store.ReadUserString(SettingDomainBookLocation, DefaultDomainListUrl), "");
  EXPECT_TRUE(store.ReadUserBool(SettingCheckPrivacyKeywords, false));
  EXPECT_EQ(store.ReadUserInteger("CheckAttachments", 0), -1);
}

// A write replaces the stored type as well, so the string "true" becomes a Boolean. The path
// carries two-, three- and four-byte UTF-8 characters so they must round-trip.
TEST_P(SettingsStoreContract, WritesReplaceValueAndType) {
  Env().PutString(Hive::User, SettingCheckRecipients, "true");
  auto store = Store();
  store.WriteUserBool(SettingCheckRecipients, true);
  store.WriteUserInteger("CheckAttachments", 2);
  store.WriteUserString(SettingPrivacyKeywordsLocation,
                        "C:\\lijsten\\privacy ë 中 \xF0\x9F\x94\x92.txt");

  EXPECT_TRUE(store.ReadUserBool(SettingCheckRecipients, false));
  EXPECT_EQ(store.ReadUserInteger("CheckAttachments", 0), 2);
  EXPECT_EQ(store.ReadUserString(SettingPrivacyKeywordsLocation, ""),
            "C:\\lijsten\\privacy ë 中 \xF0\x9F\x94\x92.txt");
}

// Percent references are kept as stored in both hives.
TEST_P(SettingsStoreContract, ExpandableStringIsReturnedUnexpanded) {
  Env().PutString(Hive::Machine, SettingPrivacyKeywordsLocation, "%TEMP%\\privacy.txt", true);
  Env().PutString(Hive::User, SettingDomainBookLocation, "%USERPROFILE%\\d.txt", true);
  auto store = Store();
  EXPECT_EQ(store.ReadManagedString(SettingPrivacyKeywordsLocation), "%TEMP%\\privacy.txt");
  EXPECT_EQ(store.ReadUserString(SettingDomainBookLocation, ""), "%USERPROFILE%\\d.txt");
}

TEST_P(SettingsStoreContract, StringEndsAtItsFirstZero) {
  using namespace std::string_view_literals;
  // The sv literal keeps the embedded zero in the stored text, and the read stops at it.
  Env().PutString(Hive::User, SettingDomainBookLocation, "C:\\a.txt\0C:\\b.txt"sv);
  EXPECT_EQ(Store().ReadUserString(SettingDomainBookLocation, ""), "C:\\a.txt");
}

// A binary value of zero bytes reads as empty text, while the three-byte binary case below fails.
TEST_P(SettingsStoreContract, ValueWithoutDataReadsAsEmptyString) {
  Env().PutBinary(Hive::Machine, SettingDomainBookLocation, 0);
  EXPECT_EQ(Store().ReadManagedString(SettingDomainBookLocation), "");
}

// One wrong-type case: a trace label, how to store the value, the read that must throw, and the
// expected what() text.
struct WrongType {
  const char* what;
  std::function<void(RegistryEnvironment&)> put;
  std::function<void(SettingsStore&)> read;
  const char* message;
};

// The message depends on size as well as type. The string "1" is four bytes with its terminator
// and fails the type check, while "true" is ten bytes and fails the read. Eight binary bytes read
// as a Boolean fail the read, and two bytes read as an integer fail the type check.
TEST_P(SettingsStoreContract, WrongTypeFailsWithTheRegistryError) {
  const WrongType cases[] = {
      {"text 1 as a Boolean (four bytes)",
       [](auto& env) { env.PutString(Hive::User, SettingCheckRecipients, "1"); },
       [](auto& store) { store.ReadUserBool(SettingCheckRecipients, false); },
       "Invalid data type for 'CheckRecipients'"},
      {"text true as a Boolean (ten bytes)",
       [](auto& env) { env.PutString(Hive::User, SettingCheckRecipients, "true"); },
       [](auto& store) { store.ReadUserBool(SettingCheckRecipients, false); },
       "Failed to get data for 'CheckRecipients'"},
      {"managed text as an integer",
       [](auto& env) { env.PutString(Hive::Machine, "CheckAttachments", "2"); },
       [](auto& store) { store.ReadManagedInteger("CheckAttachments"); },
       "Invalid data type for 'CheckAttachments'"},
      {"managed eight binary bytes as a Boolean",
       [](auto& env) { env.PutBinary(Hive::Machine, SettingSendSecure, 8); },
       [](auto& store) { store.ReadManagedBool(SettingSendSecure); },
       "Failed to get data for 'SendSecure'"},
      {"two binary bytes as an integer",
       [](auto& env) { env.PutBinary(Hive::User, "CheckAttachments", 2); },
       [](auto& store) { store.ReadUserInteger("CheckAttachments", 0); },
       "Invalid data type for 'CheckAttachments'"},
      {"a number as a string",
       [](auto& env) { env.PutDword(Hive::User, SettingDomainBookLocation, 1); },
       [](auto& store) { store.ReadUserString(SettingDomainBookLocation, ""); },
       "Invalid data type for 'DomainBookLocation'"},
      {"managed binary as a string",
       [](auto& env) { env.PutBinary(Hive::Machine, SettingPrivacyKeywordsLocation, 3); },
       [](auto& store) { store.ReadManagedString(SettingPrivacyKeywordsLocation); },
       "Invalid data type for 'PrivacyKeywordsLocation'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh environment, so one case's value cannot reach the next.
    auto env = GetParam().make();
    c.put(*env);
    SettingsStore store(env->Port());
    try {
      c.read(store);
      ADD_FAILURE() << "no error";
    } catch (const RegistryError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// Presence alone makes a setting managed, whatever its type.
TEST_P(SettingsStoreContract, WrongTypedManagedValueStillCountsAsManaged) {
  Env().PutString(Hive::Machine, SettingCheckRecipients, "true");
  EXPECT_TRUE(Store().IsManagedSetting(SettingCheckRecipients));
}

// Even a read fails, because the missing value leads to writing the default, hence the message
// about setting data.
TEST_P(SettingsStoreContract, UnopenableUserKeyFailsEveryUserReadAndWrite) {
  Env().MakeUserKeyUnopenable();
  auto store = Store();
  EXPECT_THROW(
      {
        try {
          store.ReadUserString(SettingDomainBookLocation, DefaultDomainListUrl);
        } catch (const RegistryError& error) {
          EXPECT_STREQ(error.what(), "Failed to set data for 'DomainBookLocation'");
          // Rethrown so that EXPECT_THROW still sees the RegistryError once the message has been
          // checked.
          throw;
        }
      },
      RegistryError);
  EXPECT_THROW(store.ReadUserBool(SettingCheckRecipients, false), RegistryError);
  EXPECT_THROW(store.WriteUserInteger("CheckAttachments", 1), RegistryError);
  EXPECT_THROW(store.WriteUserString(SettingDomainBookLocation, ""), RegistryError);
}

}  // namespace
}  // namespace brevado::testing
