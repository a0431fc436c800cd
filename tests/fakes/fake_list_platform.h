// The list port in memory: addresses and files with their texts, a temporary folder of
// files with last-write times, and a clock the test sets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/lists.h"

namespace brevado::testing {

class FakeListPlatform final : public ListPlatform {
 public:
  struct File {
    std::string text;
    std::int64_t last_write = 0;
  };

  std::string DownloadList(std::string_view url) override;
  std::string ReadListFile(std::string_view file_name) override;
  std::string GetTempDirectory() override { return temp_directory; }
  std::optional<std::int64_t> LastWriteTime(std::string_view path) override;
  std::optional<std::string> ReadUtf8File(std::string_view path) override;
  bool WriteUtf8File(std::string_view path, std::string_view text) override;
  void RemoveFile(std::string_view path) override;
  std::int64_t Now() override { return now; }

  std::map<std::string, std::string, std::less<>> served;      // body by address
  std::map<std::string, std::string, std::less<>> list_files;  // text by path
  std::map<std::string, File, std::less<>> temp_files;         // list copies by path
  std::string temp_directory = "C:\\Users\\zorg\\AppData\\Local\\Temp\\";
  std::int64_t now = 13'000'000'000'000;
  bool temp_files_writable = true;  // false: every write fails, and removing still works

  std::vector<std::string> downloads;  // every address asked for, in order
};

}  // namespace brevado::testing
