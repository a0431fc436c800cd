// A host that loads a DLL holding the list download, downloads, and frees the DLL at once, round
// after round, as COM frees an in-process server once DllCanUnloadNow says it may. Work of the
// download that goes on after it returns (its thread, WinInet's reports to its callback) must
// not run in a module that is gone: the process would crash. On one CPU, where the host's
// FreeLibrary most often comes before that work has ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/core/win32/loopback_servers.h"
#include "tests/core/win32/wine_path.h"

namespace brevado::testing {
namespace {

constexpr int Rounds = 150;

// The body's length, or -1 for no list, from a freshly loaded probe that is freed at once.
std::int64_t DownloadAndFree(const std::string& url) {
  const HMODULE probe = LoadLibraryW(WinePath(BREVADO_DOWNLOAD_PROBE_DLL).c_str());
  if (probe == nullptr) {
    ADD_FAILURE() << "cannot load the probe DLL";
    return -1;
  }
  const auto download = reinterpret_cast<std::int64_t (*)(const char*)>(
      reinterpret_cast<void*>(GetProcAddress(probe, "ProbeDownload")));
  const std::int64_t length = download ? download(url.c_str()) : -1;
  FreeLibrary(probe);
  return length;
}

TEST(DownloadThenUnload, NoCodeOfTheFreedModuleRunsAfterADownload) {
  ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), 1));
  const LoopbackServers& servers = TheLoopbackServers();
  const std::int64_t list_length = DownloadAndFree(servers.http + "/domains.txt");
  ASSERT_GT(list_length, 0);
  const std::pair<std::string, std::int64_t> cases[] = {
      {servers.refused_ftp + "/domains.txt", -1},
      {servers.ftp + "/domains.txt", list_length},
      {servers.http + "/domains.txt", list_length},
  };
  for (const auto& [url, length] : cases) {
    for (int round = 0; round < Rounds; ++round) {
      ASSERT_EQ(DownloadAndFree(url), length) << url << ", round " << round;
    }
  }
}

}  // namespace
}  // namespace brevado::testing
