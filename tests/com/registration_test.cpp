// Self-registration against the real registry of the test's Wine prefix: regsvr32 and
// regsvr32 /u on copies of the DLL in folders of the test's own, and the exports called in
// the test's process where a case needs the process's state. Wine keeps the machine's
// classes (HKEY_CLASSES_ROOT) apart from the current user's (HKCU\Software\Classes), so
// each is read where it is written.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/win32/registry_keys.h"
#include "tests/com/registry_names.h"
#include "tests/com/server_dll.h"

namespace brevado::testing {
namespace {

// The machine's classes key of Outlook's ProgID: Install writes its CLSID subkey, and
// RemoveEverything deletes the whole tree.
constexpr wchar_t OutlookProgId[] = L"Software\\Classes\\Outlook.Application";
// Written as the ProgID's CLSID default in the Outlook::ProgId case.
constexpr wchar_t OutlookClassId[] = L"{0006F03A-0000-0000-C000-000000000046}";
// Created in the InstallRoot14 case; RemoveEverything removes the whole 14.0 tree, so the key
// leaves nothing behind.
constexpr wchar_t InstallRoot14Key[] =
    L"Software\\Microsoft\\Office\\14.0\\Common\\InstallRoot\\Virtual";

// Where the class keys go: the machine's classes, or the user's.
struct ClassesRoot {
  HKEY hive;
  std::wstring prefix;
};
const ClassesRoot MachineClasses{HKEY_LOCAL_MACHINE, L"Software\\Classes\\"};
const ClassesRoot UserClasses{HKEY_CURRENT_USER, L"Software\\Classes\\"};

// Returns nullopt when the key, the value or a string of that type is missing. The first call only
// asks for the size in bytes, terminator included; the second reads into a buffer of that size.
std::optional<std::wstring> ReadString(HKEY hive, const std::wstring& key,
                                       const wchar_t* name = nullptr) {
  DWORD size = 0;
  if (RegGetValueW(hive, key.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring text(size / sizeof(wchar_t), L'\0');
  if (RegGetValueW(hive, key.c_str(), name, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // size now holds the bytes written, terminator included, which is dropped. For "1.0", size is 8,
  // so the text is cut to 3 characters; an empty value gives size 2 and an empty string, which is
  // what the Description check compares against.
  text.resize(size / sizeof(wchar_t) - 1);
  return text;
}

// nullopt for a missing value and for a value not stored as REG_DWORD, so a number written as text
// fails the comparison rather than matching.
std::optional<DWORD> ReadDword(HKEY hive, const std::wstring& key, const wchar_t* name) {
  DWORD number = 0;
  DWORD size = sizeof number;
  if (RegGetValueW(hive, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &number, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return number;
}

// Counts a key as present only when it can be opened for reading.
bool KeyExists(HKEY hive, const std::wstring& key) {
  return static_cast<bool>(OpenRegistryKey(hive, key, KEY_READ));
}

// ASSERT_TRUE inside a void helper returns from this helper only, not from the calling test.
// Without default_value, the key's default value is left as it is.
void CreateKey(HKEY hive, const std::wstring& key, const wchar_t* default_value = nullptr) {
  const UniqueKey created = CreateRegistryKey(hive, key, KEY_ALL_ACCESS);
  ASSERT_TRUE(created);
  if (default_value != nullptr) {
    EXPECT_TRUE(WriteRegistryString(created.get(), nullptr, default_value));
  }
}

// Reads HKEY_CLASSES_ROOT, not a ClassesRoot, and looks only for the 1.0 version below the library
// id.
bool TypeLibraryRegistered() {
  return KeyExists(HKEY_CLASSES_ROOT, std::wstring(L"TypeLib\\") + LibraryId + L"\\1.0");
}

// Every class entry, with its value, below root.
void ExpectClassKeys(const ClassesRoot& root, const std::wstring& server_path) {
  // Every value is read under the same root, so a class registered half for the machine and half
  // for the user fails here.
  const std::wstring class_key = root.prefix + ClassKey();
  const std::wstring prog_id = root.prefix + AddInProgId;
  EXPECT_EQ(ReadString(root.hive, class_key), L"MorvaneBrevado Object");
  // Compared exactly with the path given, so the blank-path test passes the short form it expects.
  EXPECT_EQ(ReadString(root.hive, class_key + L"\\InprocServer32"), server_path);
  EXPECT_EQ(ReadString(root.hive, class_key + L"\\InprocServer32", L"ThreadingModel"),
            L"Apartment");
  EXPECT_EQ(ReadString(root.hive, prog_id), L"MorvaneBrevado Object");
  EXPECT_EQ(ReadString(root.hive, prog_id + L"\\Clsid"), ClassId);
  EXPECT_EQ(ReadString(root.hive, class_key + L"\\ProgID"), AddInProgId);
  EXPECT_EQ(ReadString(root.hive, class_key + L"\\Version"), L"1.0");
  EXPECT_EQ(ReadString(root.hive, class_key + L"\\TypeLib"), LibraryId);
}

// Checks the class key and the ProgID only; type library and interface keys are not looked at
// here.
void ExpectNoClassKeys(const ClassesRoot& root) {
  EXPECT_FALSE(KeyExists(root.hive, root.prefix + ClassKey()));
  EXPECT_FALSE(KeyExists(root.hive, root.prefix + AddInProgId));
}

// The add-in key is always in the current user's hive, whichever classes root took the class keys.
void ExpectAddInKey() {
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, AddInKey, L"FriendlyName"), L"MorvaneBrevado");
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, AddInKey, L"Description"), L"");
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, AddInKey, L"LoadBehavior"), 3u);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, AddInKey, L"CommandLineSafe"), 0u);
}

// How Outlook is simulated as installed in the prefix.
enum class Outlook { Absent, ProgId, ProgIdWithoutClass, InstallRoot14, InstallRoot15 };

// Constructor and destructor both clear the registry, so each test starts without keys left by an
// earlier test and leaves none for the next.
class RegistrationTest : public ::testing::Test {
 protected:
  RegistrationTest() { RemoveEverything(); }
  ~RegistrationTest() override { RemoveEverything(); }

  // Absent writes nothing; every other case creates one key in the machine's hive, which
  // RemoveEverything deletes again.
  static void Install(Outlook outlook) {
    switch (outlook) {
      case Outlook::Absent:
        break;
      case Outlook::ProgId:
        CreateKey(HKEY_LOCAL_MACHINE, std::wstring(OutlookProgId) + L"\\CLSID", OutlookClassId);
        break;
      case Outlook::ProgIdWithoutClass:
        CreateKey(HKEY_LOCAL_MACHINE, std::wstring(OutlookProgId) + L"\\CLSID",
                  L"{00000000-0000-0000-0000-000000000000}");
        break;
      case Outlook::InstallRoot14:
        CreateKey(HKEY_LOCAL_MACHINE, InstallRoot14Key);
        break;
      case Outlook::InstallRoot15:
        CreateKey(HKEY_LOCAL_MACHINE, InstallRoot15Key);
        break;
    }
  }

  // The server path is quoted so that a folder with a blank stays one argument; the result is
  // regsvr32's exit code, and the tests expect 0.
  static DWORD Regsvr32(const std::wstring& options, const std::wstring& server) {
    return RunProgram(L"regsvr32.exe " + options + L" \"" + server + L"\"");
  }

  // The destructor body, and so RemoveEverything, runs before this member is destroyed.
  TestFolder folder{L"brevado_registration"};

 private:
  // Return codes are ignored because a missing key is the usual case. Type library and interface
  // keys are removed below both roots, and Office's 14.0 and 15.0 trees as whole trees.
  static void RemoveEverything() {
    for (const ClassesRoot& root : {MachineClasses, UserClasses}) {
      RegDeleteTreeW(root.hive, (root.prefix + ClassKey()).c_str());
      RegDeleteTreeW(root.hive, (root.prefix + AddInProgId).c_str());
      RegDeleteTreeW(root.hive, (root.prefix + L"TypeLib\\" + LibraryId).c_str());
      RegDeleteTreeW(root.hive, (root.prefix + L"Interface\\" + InterfaceId).c_str());
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, AddInKey);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, OutlookProgId);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Office\\14.0");
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Office\\15.0");
  }
};

TEST_F(RegistrationTest, WithoutSwitchFileRegistersTheClassAndTypeLibraryForTheMachine) {
  const std::wstring server = folder.CopyServer(L"MorvaneBrevado.dll");

  // Twice: the second run writes the same keys and values over the first.
  for (int run = 0; run < 2; ++run) {
    // Asserted inside the loop, so a failing first run stops before the second.
    ASSERT_EQ(Regsvr32(L"/s", server), 0u);
    ExpectClassKeys(MachineClasses, server);
  }
  ExpectNoClassKeys(UserClasses);
  EXPECT_TRUE(TypeLibraryRegistered());
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, AddInKey)) << "no Outlook, no add-in key";

  ASSERT_EQ(Regsvr32(L"/s /u", server), 0u);
  ExpectNoClassKeys(MachineClasses);
  // Also checks the class's CLSID key, built here from the class id.
  EXPECT_FALSE(KeyExists(MachineClasses.hive, MachineClasses.prefix + L"CLSID\\" + ClassId));
  EXPECT_FALSE(TypeLibraryRegistered());
}

TEST_F(RegistrationTest, SwitchFileRegistersTheClassForTheUserAloneAndTheAddInForOutlook) {
  Install(Outlook::ProgId);
  const std::wstring server = folder.CopyServer(L"MorvaneBrevado.dll");
  folder.WriteFile(L"MorvaneBrevado.ini", PerUserSwitch);

  ASSERT_EQ(Regsvr32(L"/s", server), 0u);
  ExpectClassKeys(UserClasses, server);
  ExpectNoClassKeys(MachineClasses);
  EXPECT_FALSE(TypeLibraryRegistered());
  ExpectAddInKey();

  ASSERT_EQ(Regsvr32(L"/s /u", server), 0u);
  ExpectNoClassKeys(UserClasses);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, AddInKey));
}

// name becomes the test's suffix; per_user is the root the class keys are expected below.
struct SwitchFileCase {
  const char* name;
  const char* content;
  bool per_user;
};

class SwitchFileTest : public RegistrationTest,
                       public ::testing::WithParamInterface<SwitchFileCase> {};

TEST_P(SwitchFileTest, DecidesWhereTheClassKeysGo) {
  const std::wstring server = folder.CopyServer(L"MorvaneBrevado.dll");
  folder.WriteFile(L"MorvaneBrevado.ini", GetParam().content);
  {
    // The library lives only in this block, so the checks below run after it has gone.
    ServerLibrary library(server);
    ASSERT_EQ(library.DllRegisterServer(), S_OK);
  }
  ExpectClassKeys(GetParam().per_user ? UserClasses : MachineClasses, server);
  ExpectNoClassKeys(GetParam().per_user ? MachineClasses : UserClasses);
  // The type library is registered only on the machine path.
  EXPECT_EQ(TypeLibraryRegistered(), !GetParam().per_user);
}

// Taken together: section, key and value match in any letter case, blanks around '=' are ignored
// and other keys may stand beside PRIVILEGES, but the value must be exactly "user" and the key
// must sit in the CONFIG section itself.
INSTANTIATE_TEST_SUITE_P(
    Contents, SwitchFileTest,
    ::testing::Values(
        SwitchFileCase{"UserInCapitals", "[CONFIG]\r\nPRIVILEGES=USER\r\n", true},
        SwitchFileCase{"AnyLetterCaseAndBlanks", "[config]\r\nPrivileges = uSeR\r\n", true},
        SwitchFileCase{"AmongOtherKeys", "[CONFIG]\r\nA=1\r\nPRIVILEGES=user\r\n", true},
        SwitchFileCase{"OtherPrivileges", "[CONFIG]\r\nPRIVILEGES=ADMIN\r\n", false},
        SwitchFileCase{"UserAndMore", "[CONFIG]\r\nPRIVILEGES=USERS\r\n", false},
        SwitchFileCase{"NoPrivileges", "[CONFIG]\r\nOTHER=USER\r\n", false},
        SwitchFileCase{"EmptySection", "[CONFIG]\r\n[OTHER]\r\nPRIVILEGES=USER\r\n", false},
        SwitchFileCase{"NoSection", "[OTHER]\r\nPRIVILEGES=USER\r\n", false},
        SwitchFileCase{"EmptyFile", "", false}),
    [](const auto& test) { return std::string(test.param.name); });

// The switch file is looked up by the DLL's own file name, so Renamed.dll ignores
// MorvaneBrevado.ini and obeys Renamed.ini, while the ProgID stays the same.
TEST_F(RegistrationTest, SwitchFileFollowsTheFileNameAndTheProgIdDoesNot) {
  const std::wstring server = folder.CopyServer(L"Renamed.dll");
  folder.WriteFile(L"MorvaneBrevado.ini", PerUserSwitch);
  ASSERT_EQ(Regsvr32(L"/s", server), 0u);
  ExpectClassKeys(MachineClasses, server);
  // Unregistered between the runs so that the second run's user keys are not checked beside the
  // first run's machine keys.
  ASSERT_EQ(Regsvr32(L"/s /u", server), 0u);

  folder.WriteFile(L"Renamed.ini", PerUserSwitch);
  ASSERT_EQ(Regsvr32(L"/s", server), 0u);
  ExpectClassKeys(UserClasses, server);
}

// The folder's name holds a blank.
TEST_F(RegistrationTest, PathWithABlankIsRegisteredInItsShortForm) {
  const TestFolder blank_folder(L"brevado registration");
  const std::wstring server = blank_folder.CopyServer(L"MorvaneBrevado.dll");
  ASSERT_EQ(Regsvr32(L"/s", server), 0u);

  std::vector<wchar_t> short_path(MAX_PATH);
  // On success the length returned excludes the terminator, so it gives the string's size
  // directly.
  const DWORD length = GetShortPathNameW(server.c_str(), short_path.data(), MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::wstring expected(short_path.data(), length);
  EXPECT_EQ(expected.find(L' '), std::wstring::npos);
  ExpectClassKeys(MachineClasses, expected);
}

struct OutlookCase {
  const char* name;
  Outlook outlook;
  bool present;
};

class OutlookPresenceTest : public RegistrationTest,
                            public ::testing::WithParamInterface<OutlookCase> {};

// The class keys go below the user in every case; only the add-in key depends on the simulated
// Outlook.
TEST_P(OutlookPresenceTest, DecidesWhetherTheAddInKeyIsWritten) {
  Install(GetParam().outlook);
  const std::wstring server = folder.CopyServer(L"MorvaneBrevado.dll");
  folder.WriteFile(L"MorvaneBrevado.ini", PerUserSwitch);
  ServerLibrary library(server);

  ASSERT_EQ(library.DllRegisterServer(), S_OK);
  ExpectClassKeys(UserClasses, server);
  if (GetParam().present) {
    ExpectAddInKey();
  } else {
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, AddInKey));
  }

  ASSERT_EQ(library.DllUnregisterServer(), S_OK);
  ExpectNoClassKeys(UserClasses);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, AddInKey));
}

// Outlook counts as present by its ProgID when the ProgID names a class, or by either InstallRoot
// key.
INSTANTIATE_TEST_SUITE_P(
    Installs, OutlookPresenceTest,
    ::testing::Values(OutlookCase{"Absent", Outlook::Absent, false},
                      OutlookCase{"ProgId", Outlook::ProgId, true},
                      OutlookCase{"ProgIdOfNoClass", Outlook::ProgIdWithoutClass, false},
                      OutlookCase{"InstallRoot14", Outlook::InstallRoot14, true},
                      OutlookCase{"InstallRoot15", Outlook::InstallRoot15, true}),
    [](const auto& test) { return std::string(test.param.name); });

// Without a switch file the class keys go to the machine; the add-in key is deleted by hand to see
// that unregistering still returns 0 without it.
TEST_F(RegistrationTest, UnregistrationLeavesAMissingAddInKeyMissing) {
  Install(Outlook::InstallRoot15);
  const std::wstring server = folder.CopyServer(L"MorvaneBrevado.dll");
  ASSERT_EQ(Regsvr32(L"/s", server), 0u);
  ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, AddInKey), ERROR_SUCCESS);

  ASSERT_EQ(Regsvr32(L"/s /u", server), 0u);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, AddInKey));
  ExpectNoClassKeys(MachineClasses);
}

// A per-user attempt that fails once the per-user choice was made: the standard path runs
// in the same call, registers the type library, and writes no class keys. The user's hive
// is pointed at a volatile key, below which no lasting key can be created.
TEST_F(RegistrationTest, FailedPerUserAttemptFallsBackWithoutClassKeys) {
  const std::wstring server = folder.CopyServer(L"MorvaneBrevado.dll");
  folder.WriteFile(L"MorvaneBrevado.ini", PerUserSwitch);
  // Below a volatile key only volatile keys can be created, so the DLL's lasting per-user keys
  // fail there.
  constexpr wchar_t VolatileKey[] = L"Software\\BrevadoRegistrationVolatile";
  UniqueKey volatile_hive;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, VolatileKey, 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, volatile_hive.put(), nullptr),
            ERROR_SUCCESS);
  HRESULT result = E_UNEXPECTED;
  {
    // The library is loaded before the override and stays loaded until the override has been
    // undone.
    ServerLibrary library(server);
    // From here on, this process's HKEY_CURRENT_USER resolves to the volatile key, until the
    // override is reset with nullptr.
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, volatile_hive.get()), ERROR_SUCCESS);
    result = library.DllRegisterServer();
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  }
  // Closed and deleted before the checks, which therefore read the real current-user hive.
  volatile_hive.reset();
  RegDeleteTreeW(HKEY_CURRENT_USER, VolatileKey);

  EXPECT_EQ(result, S_OK);
  EXPECT_TRUE(TypeLibraryRegistered());
  ExpectNoClassKeys(MachineClasses);
  ExpectNoClassKeys(UserClasses);
}

// The COM run time's own switch on the registering process's command line asks for the
// class keys below the user's classes on the standard path. rundll32 calls the export with
// the switch on its command line.
TEST_F(RegistrationTest, CommandLineSwitchPutsTheStandardClassKeysBelowTheUser) {
  const std::wstring server = folder.CopyServer(L"MorvaneBrevado.dll");
  // The exit code is not checked; the registry is the only evidence used.
  RunProgram(L"rundll32.exe \"" + server + L"\",DllRegisterServer /RegServerPerUser");
  ExpectClassKeys(UserClasses, server);
  ExpectNoClassKeys(MachineClasses);

  // The switch is also recognised with a dash and in capitals.
  RunProgram(L"rundll32.exe \"" + server + L"\",DllUnregisterServer -UNREGSERVERPERUSER");
  ExpectNoClassKeys(UserClasses);
}

}  // namespace
}  // namespace brevado::testing
