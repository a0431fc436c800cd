/*
 * Supports the COM tests with the built server DLL. ServerLibrary loads it into the test process
 * and looks up its four exports by name. TestFolder makes a folder under the temporary path, where
 * copies of the DLL and switch files can be placed, and deletes it with its contents when
 * destroyed. RunProgram starts a command line and waits for its exit code. Failures are recorded
 * as non-fatal test failures rather than thrown, so a test goes on with null exports or a missing
 * folder and then fails at its own checks.
 */
#include "tests/com/server_dll.h"

#include <gtest/gtest.h>
#include <shellapi.h>

// The type library's identifiers are defined here, once for the test.
#include <initguid.h>

#include "com/type_library.h"
#include "core/win32/unique_any.h"
#include "tests/core/win32/wine_path.h"

namespace brevado::testing {

namespace {

// Looks up an export by name and stores it in the caller's function pointer, casting through void*
// to reach that pointer's own type. A missing export leaves the pointer null and records a failure
// that names the export.
template <typename Function>
void Resolve(HMODULE module, const char* name, Function*& function) {
  function = reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  EXPECT_NE(function, nullptr) << name;
}

}  // namespace

// The build passes the DLL's path on the Linux side.
std::wstring BuiltServerPath() { return WinePath(BREVADO_SERVER_DLL); }

// When loading fails, the four export pointers keep their null defaults and the destructor skips
// FreeLibrary.
ServerLibrary::ServerLibrary(const std::wstring& path) : module_(LoadLibraryW(path.c_str())) {
  if (module_ == nullptr) {
    ADD_FAILURE() << "cannot load " << Narrow(path);
    return;
  }
  Resolve(module_, "DllGetClassObject", DllGetClassObject);
  Resolve(module_, "DllCanUnloadNow", DllCanUnloadNow);
  Resolve(module_, "DllRegisterServer", DllRegisterServer);
  Resolve(module_, "DllUnregisterServer", DllUnregisterServer);
}

ServerLibrary::~ServerLibrary() {
  if (module_ != nullptr) FreeLibrary(module_);
}

// Any folder left under the same name is removed first. RemoveDirectoryW fails on a folder that
// still holds files; creation then reports ERROR_ALREADY_EXISTS, which passes, and the old
// contents stay.
TestFolder::TestFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  // GetTempPathW's result ends in a backslash, so the name is appended directly and the folder
  // path gets its own closing backslash.
  path_ = std::wstring(temp) + name + L"\\";
  RemoveDirectoryW(path_.c_str());
  EXPECT_TRUE(CreateDirectoryW(path_.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
}

TestFolder::~TestFolder() {
  // SHFileOperation wants a list of paths ended by two zeros.
  std::wstring from = path_.substr(0, path_.size() - 1);
  // The wstring already ends in one zero, and this pushed zero makes the second. The closing
  // backslash was cut off first, so the folder itself, with all it holds, is deleted.
  from.push_back(L'\0');
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  // FOF_NO_UI deletes without confirmation, progress or error dialogs, so a destructor never
  // blocks a test run.
  operation.fFlags = FOF_NO_UI;
  SHFileOperationW(&operation);
}

std::wstring TestFolder::CopyServer(const std::wstring& file_name) const {
  const std::wstring copy = path_ + file_name;
  // FALSE lets the copy overwrite a file of the same name left in the folder.
  EXPECT_TRUE(CopyFileW(BuiltServerPath().c_str(), copy.c_str(), FALSE)) << Narrow(copy);
  return copy;
}

void TestFolder::WriteFile(const std::wstring& file_name, const std::string& content) const {
  const UniqueFile file(CreateFileW((path_ + file_name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file);
  DWORD written = 0;
  ::WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  EXPECT_EQ(written, content.size());
}

DWORD RunProgram(const std::wstring& command_line) {
  // CreateProcessW may write into its command-line buffer, so a modifiable copy is passed.
  std::wstring line = command_line;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ADD_FAILURE() << "cannot run " << Narrow(command_line);
    // All bits set marks a failed start, so a test that expects exit code 0 fails as well.
    return ~DWORD{0};
  }
  // Both handles are wrapped so they are closed once the function returns after the wait.
  const UniqueHandle thread(process.hThread);
  const UniqueHandle program(process.hProcess);
  WaitForSingleObject(program.get(), INFINITE);
  DWORD exit_code = 0;
  GetExitCodeProcess(program.get(), &exit_code);
  return exit_code;
}

}  // namespace brevado::testing
