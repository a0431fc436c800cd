// Finding, fetching and caching the safe-domain list and the privacy keyword list. A list
// at an address is downloaded and kept as a list copy in the user's temporary folder, which
// stands in for the download while it is younger than 360 minutes; a list at any other
// location is a file, read directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings_store.h"

namespace brevado {

// The largest list body or list file taken, in bytes. Real lists stay far below it; a
// larger one counts as no list, and a download stops as soon as it passes the bound.
inline constexpr std::size_t MaxListBytes = 4 * 1024 * 1024;

// The list port. None of its calls throws: every failure is the empty text or no value.
class ListPlatform {
 public:
  virtual ~ListPlatform() = default;
  // The body at url (whatever the status) decoded in the ANSI code page: the text received
  // before a failing read, the empty text when nothing comes or the body exceeds MaxListBytes.
  virtual std::string DownloadList(std::string_view url) = 0;
  // The whole file decoded in the ANSI code page; the empty text on any error and for a file
  // larger than MaxListBytes.
  virtual std::string ReadListFile(std::string_view file_name) = 0;
  // The user's temporary folder with its trailing separator; empty when there is none.
  virtual std::string GetTempDirectory() = 0;
  // Milliseconds on the clock of Now(), a link followed; nothing for a missing file, a
  // folder or an error.
  virtual std::optional<std::int64_t> LastWriteTime(std::string_view path) = 0;
  // The whole file decoded as UTF-8; nothing on any error.
  virtual std::optional<std::string> ReadUtf8File(std::string_view path) = 0;
  // Creates or truncates the file and writes text as UTF-8 without a byte-order mark;
  // failures are ignored.
  virtual void WriteUtf8File(std::string_view path, std::string_view text) = 0;
  virtual std::int64_t Now() = 0;
};

class ListSource {
 public:
  ListSource(SettingsStore& settings, ListPlatform& platform)
      : settings_(settings), platform_(platform) {}

  // The list text, or the empty text when no list can be had. An empty location means the
  // configured one (the organisation's first); use_cache lets a young list copy stand in for
  // the download. A registry error while the location is looked up reaches the caller.
  std::string GetSafeDomainList(std::string_view location, bool use_cache);
  std::string GetPrivacyKeywordList(std::string_view location, bool use_cache);

  // The list copy of that bare file name while it is younger than 360 minutes, else empty.
  std::string ReadCacheFile(std::string_view file_name);
  void WriteCacheFile(std::string_view file_name, std::string_view text);

 private:
  struct ListKind;
  std::string GetList(const ListKind& kind, std::string_view location, bool use_cache);

  SettingsStore& settings_;
  ListPlatform& platform_;
};

}  // namespace brevado
