/*
 * Serves the list port from the fake's public maps and clock, and records each download.
 */
#include "tests/fakes/fake_list_platform.h"

namespace brevado::testing {

std::string FakeListPlatform::DownloadList(std::string_view url) {
  // Recorded even when nothing is served there, which then reads as an empty body.
  downloads.emplace_back(url);
  const auto found = served.find(url);
  return found == served.end() ? std::string() : found->second;
}

std::string FakeListPlatform::ReadListFile(std::string_view file_name) {
  const auto found = list_files.find(file_name);
  return found == list_files.end() ? std::string() : found->second;
}

std::optional<std::int64_t> FakeListPlatform::LastWriteTime(std::string_view path) {
  const auto found = temp_files.find(path);
  // An absent temp file gives nullopt, while an absent list file or address gives empty text.
  if (found == temp_files.end()) return std::nullopt;
  return found->second.last_write;
}

std::optional<std::string> FakeListPlatform::ReadUtf8File(std::string_view path) {
  const auto found = temp_files.find(path);
  if (found == temp_files.end()) return std::nullopt;
  return found->second.text;
}

bool FakeListPlatform::WriteUtf8File(std::string_view path, std::string_view text) {
  // Overwrites any earlier copy and stamps it with the current now.
  if (temp_files_writable) temp_files[std::string(path)] = {std::string(text), now};
  return temp_files_writable;
}

void FakeListPlatform::RemoveFile(std::string_view path) {
  if (const auto found = temp_files.find(path); found != temp_files.end()) temp_files.erase(found);
}

}  // namespace brevado::testing
