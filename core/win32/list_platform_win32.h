// The list port on Windows: downloads through WinInet, files through the file API, the
// temporary folder from GetTempPathW and the clock from the system time.
#pragma once

#include "core/lists.h"

namespace brevado {

class WindowsListPlatform final : public ListPlatform {
 public:
  std::string DownloadList(std::string_view url) override;
  std::string ReadListFile(std::string_view file_name) override;
  std::string GetTempDirectory() override;
  std::optional<std::int64_t> LastWriteTime(std::string_view path) override;
  std::optional<std::string> ReadUtf8File(std::string_view path) override;
  void WriteUtf8File(std::string_view path, std::string_view text) override;
  std::int64_t Now() override;
};

}  // namespace brevado
