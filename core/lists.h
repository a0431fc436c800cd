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

// The list port. None of its calls throws: every failure is the empty text, no value or
// false.
class ListPlatform {
 public:
  virtual ~ListPlatform() = default;
  // The body at url decoded in the ANSI code page, or the empty text when the download fails.
  // Only a whole, successful download counts: it ends by its deadline (fifteen seconds at
  // most, whatever the server does), every read succeeds, the body is no larger than
  // MaxListBytes and as long as its Content-Length, and an HTTP(S) server answers with the
  // whole resource as it is: a status line and a header, status 200 or 203, no Content-Range,
  // no Content-Encoding but identity, one length however often declared. An FTP transfer that
  // the server reports as failed is no list either. A body cut off by a failed read, a short
  // body, an error page, a part of the resource or a compressed body is no list.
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
  // Writes text as UTF-8 without a byte-order mark as the whole file at path, which is
  // replaced only once every byte is written. False when that fails: the file at path is
  // then as it was, and no part of the text is left behind.
  virtual bool WriteUtf8File(std::string_view path, std::string_view text) = 0;
  // Removes the file; failures are ignored.
  virtual void RemoveFile(std::string_view path) = 0;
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
  // Makes text the list copy of that bare file name. A copy that cannot be written whole is
  // removed, so that no earlier copy stands in for the download that was meant to replace it.
  void WriteCacheFile(std::string_view file_name, std::string_view text);

 private:
  struct ListKind;
  std::string GetList(const ListKind& kind, std::string_view location, bool use_cache);

  SettingsStore& settings_;
  ListPlatform& platform_;
};

}  // namespace brevado
