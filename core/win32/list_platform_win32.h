// The list port on Windows: downloads through WinInet, files through the file API, the
// temporary folder from GetTempPathW and the clock from the system time.
#pragma once

#include "core/lists.h"
#include "core/win32/list_download.h"

namespace brevado {

class WindowsListPlatform final : public ListPlatform {
 public:
  // Tests shorten the time-outs to keep hostile servers quick to try.
  explicit WindowsListPlatform(const DownloadTimeouts& timeouts = ListDownloadTimeouts)
      : timeouts_(timeouts) {}

  std::string DownloadList(std::string_view url) override;
  std::string ReadListFile(std::string_view file_name) override;
  std::string GetTempDirectory() override;
  std::optional<std::int64_t> LastWriteTime(std::string_view path) override;
  std::optional<std::string> ReadUtf8File(std::string_view path) override;
  bool WriteUtf8File(std::string_view path, std::string_view text) override;
  void RemoveFile(std::string_view path) override;
  std::int64_t Now() override;

 private:
  DownloadTimeouts timeouts_;
};

}  // namespace brevado
