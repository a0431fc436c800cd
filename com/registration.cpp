#include "com/registration.h"

#include <oleauto.h>
#include <shellapi.h>
#include <wrl/client.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "addin/addin_module.h"
#include "com/com_server.h"
#include "com/type_library.h"
#include "core/win32/com_values.h"
#include "core/win32/registry_keys.h"
#include "core/win32/wide.h"

// oleaut32 exports these since Windows Vista; mingw-w64's oleauto.h does not declare them.
extern "C" {
WINOLEAUTAPI RegisterTypeLibForUser(ITypeLib* library, OLECHAR* path, OLECHAR* help_folder);
WINOLEAUTAPI UnRegisterTypeLibForUser(REFGUID library_id, WORD major_version, WORD minor_version,
                                      LCID locale, SYSKIND system);
}

namespace brevado::com {

namespace {

using Microsoft::WRL::ComPtr;

class RegistrationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Set once an export has taken the per-user path; from then on, for the life of the
// process, no class keys are written or removed below the machine's classes.
bool per_user_registration = false;

// Where the class keys go: the machine's classes, or the current user's.
struct ClassesRoot {
  HKEY hive;
  std::wstring_view prefix;
};
const ClassesRoot MachineClasses{HKEY_CLASSES_ROOT, L""};
const ClassesRoot UserClasses{HKEY_CURRENT_USER, L"Software\\Classes\\"};

// The names and identifiers of the class, as the type library gives them.
struct ClassIdentity {
  std::wstring clsid;    // "{D91A238E-...}"
  std::wstring prog_id;  // the library's name, ".", the class's name
  std::wstring description;
  std::wstring type_library;  // "{A6270D58-...}"
  std::wstring version;       // "1.0"
  TLIBATTR library{};
};

std::wstring GuidText(const GUID& guid) {
  std::array<wchar_t, 40> text{};
  StringFromGUID2(guid, text.data(), static_cast<int>(text.size()));
  return text.data();
}

ClassIdentity ReadClassIdentity() {
  ComPtr<ITypeLib> library;
  ComPtr<ITypeInfo> coclass;
  if (FAILED(LoadServerTypeLibrary(library.GetAddressOf())) ||
      FAILED(library->GetTypeInfoOfGuid(CLSID_MorvaneBrevado, coclass.GetAddressOf()))) {
    throw RegistrationError("the type library cannot be read");
  }
  Bstr library_name;
  Bstr class_name;
  Bstr class_help;
  library->GetDocumentation(-1, library_name.address(), nullptr, nullptr, nullptr);
  coclass->GetDocumentation(MEMBERID_NIL, class_name.address(), class_help.address(), nullptr,
                            nullptr);

  ClassIdentity identity;
  identity.clsid = GuidText(CLSID_MorvaneBrevado);
  identity.prog_id = WideFromBstr(library_name.get()) + L"." + WideFromBstr(class_name.get());
  identity.description = WideFromBstr(class_help.get());

  TLIBATTR* attributes = nullptr;
  if (FAILED(library->GetLibAttr(&attributes))) {
    throw RegistrationError("the type library has no attributes");
  }
  identity.library = *attributes;
  library->ReleaseTLibAttr(attributes);
  identity.type_library = GuidText(identity.library.guid);
  identity.version = std::to_wstring(identity.library.wMajorVerNum) + L"." +
                     std::to_wstring(identity.library.wMinorVerNum);
  return identity;
}

void Written(bool written) {
  if (!written) throw RegistrationError("a registry value cannot be written");
}

// Creates the key below root when missing and writes one string value (null name: the
// key's default value).
void WriteClassValue(const ClassesRoot& root, std::wstring_view key_path, const wchar_t* name,
                     std::wstring_view text) {
  const UniqueKey key = CreateRegistryKey(
      root.hive, std::wstring(root.prefix) + std::wstring(key_path), KEY_SET_VALUE);
  if (!key) throw RegistrationError("a class key cannot be created");
  Written(WriteRegistryString(key.get(), name, text));
}

// The path COM loads the DLL from: the long form, or the short form when the long one has
// a blank in it.
std::wstring InprocServerPath() {
  std::wstring path = ServerFileName();
  std::vector<wchar_t> buffer(32768);
  const auto size = static_cast<DWORD>(buffer.size());
  if (const DWORD length = GetLongPathNameW(path.c_str(), buffer.data(), size);
      length > 0 && length < size) {
    path.assign(buffer.data(), length);
  }
  if (path.find(L' ') != std::wstring::npos) {
    if (const DWORD length = GetShortPathNameW(path.c_str(), buffer.data(), size);
        length > 0 && length < size) {
      path.assign(buffer.data(), length);
    }
  }
  return path;
}

void WriteClassKeys(const ClassesRoot& root, const ClassIdentity& identity) {
  const std::wstring class_key = L"CLSID\\" + identity.clsid;
  const std::wstring server_key = class_key + L"\\InprocServer32";
  WriteClassValue(root, class_key, nullptr, identity.description);
  WriteClassValue(root, server_key, nullptr, InprocServerPath());
  WriteClassValue(root, server_key, L"ThreadingModel", L"Apartment");
  WriteClassValue(root, identity.prog_id, nullptr, identity.description);
  WriteClassValue(root, identity.prog_id + L"\\Clsid", nullptr, identity.clsid);
  WriteClassValue(root, class_key + L"\\ProgID", nullptr, identity.prog_id);
  WriteClassValue(root, class_key + L"\\Version", nullptr, identity.version);
  WriteClassValue(root, class_key + L"\\TypeLib", nullptr, identity.type_library);
}

// Each key goes only once it has no sub-keys left; one that is missing or still has
// sub-keys stays, without an error.
void DeleteClassKeys(const ClassesRoot& root, const ClassIdentity& identity) {
  const std::wstring class_key = L"CLSID\\" + identity.clsid;
  for (const std::wstring& key : {class_key + L"\\TypeLib", class_key + L"\\Version",
                                  class_key + L"\\ProgID", identity.prog_id + L"\\Clsid",
                                  identity.prog_id, class_key + L"\\InprocServer32", class_key}) {
    RegDeleteKeyW(root.hive, (std::wstring(root.prefix) + key).c_str());
  }
}

bool MachineKeyExists(const wchar_t* path) {
  return static_cast<bool>(OpenRegistryKey(HKEY_LOCAL_MACHINE, path, KEY_READ));
}

bool OutlookPresent() {
  CLSID outlook{};
  if (SUCCEEDED(CLSIDFromProgID(L"Outlook.Application", &outlook)) && outlook != GUID_NULL) {
    return true;
  }
  return MachineKeyExists(L"Software\\Microsoft\\Office\\14.0\\Common\\InstallRoot\\Virtual") ||
         MachineKeyExists(L"Software\\Microsoft\\Office\\15.0\\Common\\InstallRoot\\Virtual");
}

// The key through which Outlook loads the add-in at its start-up; left alone when there is
// no Outlook.
void UpdateAddInKey(bool register_server, const ClassIdentity& identity) {
  if (!OutlookPresent()) return;
  const std::wstring path = L"Software\\Microsoft\\Office\\Outlook\\AddIns\\" + identity.prog_id;
  if (register_server) {
    const UniqueKey key = CreateRegistryKey(HKEY_CURRENT_USER, path, KEY_SET_VALUE);
    if (!key) return;
    Written(WriteRegistryString(key.get(), L"FriendlyName", Wide(TAddInModule::AddInName)));
    Written(WriteRegistryString(key.get(), L"Description", L""));
    Written(WriteRegistryDword(key.get(), L"LoadBehavior", 3));  // load at Outlook's start-up
    Written(WriteRegistryDword(key.get(), L"CommandLineSafe", 0));
    return;
  }
  if (const UniqueKey key = OpenRegistryKey(HKEY_CURRENT_USER, path, KEY_SET_VALUE)) {
    // Should the key outlive the deletion below, Outlook still leaves the add-in unloaded.
    Written(WriteRegistryString(key.get(), L"ADXStartMode", L"UNINSTALL"));
    Written(WriteRegistryDword(key.get(), L"LoadBehavior", 0));
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
}

// The class's own registration, on either path: the class keys below root, unless root is
// null, and the add-in key.
void UpdateClassRegistry(bool register_server, const ClassesRoot* root,
                         const ClassIdentity& identity) {
  if (register_server) {
    if (root != nullptr) WriteClassKeys(*root, identity);
    UpdateAddInKey(true, identity);
  } else {
    UpdateAddInKey(false, identity);
    if (root != nullptr) DeleteClassKeys(*root, identity);
  }
}

// The path with its extension, if any, replaced.
std::wstring ChangeExtension(const std::wstring& path, std::wstring_view extension) {
  const std::size_t mark = path.find_last_of(L"\\/:.");
  const bool has_extension = mark != std::wstring::npos && path[mark] == L'.';
  return (has_extension ? path.substr(0, mark) : path) + std::wstring(extension);
}

std::wstring AsciiUpperCase(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return text;
}

// The switch file asks for per-user registration when its section CONFIG holds a key and
// PRIVILEGES there reads USER in any letter case.
bool SwitchFileAsksForPerUser() {
  const std::wstring file = ChangeExtension(ServerFileName(), L".ini");
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  std::array<wchar_t, 4> keys{};
  GetPrivateProfileStringW(L"CONFIG", nullptr, L"", keys.data(), keys.size(), file.c_str());
  if (keys[0] == L'\0') return false;

  std::array<wchar_t, 256> privileges{};
  const DWORD length = GetPrivateProfileStringW(L"CONFIG", L"PRIVILEGES", L"", privileges.data(),
                                                privileges.size(), file.c_str());
  return AsciiUpperCase(std::wstring(privileges.data(), length)) == L"USER";
}

HRESULT PerUserRegistration(bool register_server) {
  try {
    if (!SwitchFileAsksForPerUser()) return E_FAIL;
    per_user_registration = true;
    UpdateClassRegistry(register_server, &UserClasses, ReadClassIdentity());
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

// The process's command line carries "/name" or "-name", in any letter case.
bool CommandLineHasSwitch(std::wstring_view name) {
  int count = 0;
  const UniqueLocalPointer<LPWSTR> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!arguments) return false;
  for (int i = 1; i < count; ++i) {
    const std::wstring_view argument = arguments.get()[i];
    if (argument.size() == name.size() + 1 && (argument[0] == L'/' || argument[0] == L'-') &&
        AsciiUpperCase(std::wstring(argument.substr(1))) == name) {
      return true;
    }
  }
  return false;
}

// Registers or removes the type library with Windows, then the class. A registering process
// that asks for it on its command line registers both for its user alone.
HRESULT StandardRegistration(bool register_server) {
  try {
    const ClassIdentity identity = ReadClassIdentity();
    const bool for_user =
        CommandLineHasSwitch(L"REGSERVERPERUSER") || CommandLineHasSwitch(L"UNREGSERVERPERUSER");
    const ClassesRoot& root = for_user ? UserClasses : MachineClasses;
    const TLIBATTR& library = identity.library;
    if (register_server) {
      ComPtr<ITypeLib> type_library;
      if (FAILED(LoadServerTypeLibrary(type_library.GetAddressOf()))) {
        throw RegistrationError("the type library cannot be loaded");
      }
      std::wstring path = ServerFileName();
      std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
      const HRESULT result =
          for_user ? RegisterTypeLibForUser(type_library.Get(), path.data(), folder.data())
                   : RegisterTypeLib(type_library.Get(), path.data(), folder.data());
      if (FAILED(result)) throw RegistrationError("the type library cannot be registered");
    } else {
      // A type library that is not registered is as good as removed.
      if (for_user) {
        UnRegisterTypeLibForUser(library.guid, library.wMajorVerNum, library.wMinorVerNum,
                                 library.lcid, library.syskind);
      } else {
        UnRegisterTypeLib(library.guid, library.wMajorVerNum, library.wMinorVerNum, library.lcid,
                          library.syskind);
      }
    }
    // Once the per-user path has been taken in this process, the class keys stay as it left
    // them.
    UpdateClassRegistry(register_server, per_user_registration ? nullptr : &root, identity);
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace

HRESULT RegisterServer() {
  const HRESULT result = PerUserRegistration(true);
  return result == S_OK ? result : StandardRegistration(true);
}

HRESULT UnregisterServer() {
  const HRESULT result = PerUserRegistration(false);
  return result == S_OK ? result : StandardRegistration(false);
}

}  // namespace brevado::com
