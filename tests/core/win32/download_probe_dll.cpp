// A small DLL around the list download, for a host that loads it, downloads and frees it at
// once, as COM frees an in-process server as soon as it may.
#include <windows.h>

#include <chrono>
#include <cstdint>

#include "core/win32/list_download.h"

// The length of the body at url, or -1 when there is no list.
extern "C" __declspec(dllexport) std::int64_t ProbeDownload(const char* url) {
  constexpr brevado::DownloadTimeouts timeouts{std::chrono::seconds(1), std::chrono::seconds(3)};
  const auto body = brevado::DownloadBody(url, timeouts);
  return body ? static_cast<std::int64_t>(body->size()) : -1;
}
