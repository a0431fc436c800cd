// The built MorvaneBrevado.dll as the tests use it: loaded into the test's process, or
// copied into a folder of the test's own for registration tools to work on.
#pragma once

#include <windows.h>

#include <string>

#include "core/win32/wide.h"

namespace brevado::testing {

// The DLL as the build made it, as a Windows path.
std::wstring BuiltServerPath();

// The DLL loaded with LoadLibrary and its exports; freed, and so reset, when destroyed.
class ServerLibrary {
 public:
  explicit ServerLibrary(const std::wstring& path = BuiltServerPath());
  ~ServerLibrary();
  ServerLibrary(const ServerLibrary&) = delete;
  ServerLibrary& operator=(const ServerLibrary&) = delete;

  HRESULT(STDAPICALLTYPE* DllGetClassObject)(REFCLSID, REFIID, void**) = nullptr;
  HRESULT(STDAPICALLTYPE* DllCanUnloadNow)() = nullptr;
  HRESULT(STDAPICALLTYPE* DllRegisterServer)() = nullptr;
  HRESULT(STDAPICALLTYPE* DllUnregisterServer)() = nullptr;

 private:
  HMODULE module_;
};

// A fresh folder below the temporary folder, removed with all it holds when destroyed.
class TestFolder {
 public:
  explicit TestFolder(const std::wstring& name);
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // path() ends in a backslash.
  const std::wstring& path() const { return path_; }
  // Copies the built DLL into the folder under file_name; gives the copy's path.
  std::wstring CopyServer(const std::wstring& file_name) const;
  void WriteFile(const std::wstring& file_name, const std::string& content) const;

 private:
  std::wstring path_;
};

// Runs a program of the Wine prefix (such as "regsvr32 /s ...") and gives its exit code.
DWORD RunProgram(const std::wstring& command_line);

}  // namespace brevado::testing
