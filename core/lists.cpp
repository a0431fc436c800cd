/*
 * Resolves where a list lives and returns its text. A location passed by the caller wins; failing
 * that, the managed setting is used, then the user setting read with the kind's default. A
 * location that contains an http, https or ftp scheme is an address: a temporary-folder copy
 * younger than 360 minutes stands in for it when allowed, otherwise it is downloaded and the copy
 * rewritten. Any other location is read as a file. The two public getters differ only in the
 * setting, default and copy name they hand to GetList.
 */
#include "core/lists.h"

#include "core/constants.h"

namespace brevado {

namespace {

constexpr std::uint64_t CacheLifetimeMinutes = 360;
constexpr std::uint64_t MillisecondsPerMinute = 60'000;

bool IsAddress(std::string_view location) {
  // The scheme may stand anywhere in the location, not only at its start.
  for (const std::string_view scheme : {"http://", "https://", "ftp://"}) {
    if (location.find(scheme) != std::string_view::npos) return true;
  }
  return false;
}

// Whole minutes between two times in either direction: a list copy written in the future
// counts by its distance from the present. Unsigned, so no pair of times can overflow.
std::uint64_t WholeMinutesApart(std::int64_t a, std::int64_t b) {
  const auto high = static_cast<std::uint64_t>(a > b ? a : b);
  const auto low = static_cast<std::uint64_t>(a > b ? b : a);
  // Example: a = 720000 and b = 0 give 12 minutes either way round; 21599999 ms gives 359, still
  // young.
  return (high - low) / MillisecondsPerMinute;
}

}  // namespace

struct ListSource::ListKind {
  std::string_view location_setting;
  std::string_view default_location;
  std::string_view cache_file;
};

std::string ListSource::GetSafeDomainList(std::string_view location, bool use_cache) {
  static constexpr ListKind kind{SettingDomainBookLocation, DefaultDomainListUrl,
                                 DomainListCacheFile};
  return GetList(kind, location, use_cache);
}

std::string ListSource::GetPrivacyKeywordList(std::string_view location, bool use_cache) {
  static constexpr ListKind kind{SettingPrivacyKeywordsLocation, DefaultPrivacyListUrl,
                                 PrivacyListCacheFile};
  return GetList(kind, location, use_cache);
}

std::string ListSource::GetList(const ListKind& kind, std::string_view location, bool use_cache) {
  std::string where(location);
  if (where.empty()) where = settings_.ReadManagedString(kind.location_setting);
  if (where.empty()) where = settings_.ReadUserString(kind.location_setting, kind.default_location);
  if (where.empty()) return {};

  if (!IsAddress(where)) return platform_.ReadListFile(where);

  std::string text;
  if (use_cache) text = ReadCacheFile(kind.cache_file);
  if (text.empty()) {
    text = platform_.DownloadList(where);
    // A failed download writes the empty text, so the older copy stops standing in: an empty copy
    // reads as empty, and the next call downloads again.
    WriteCacheFile(kind.cache_file, text);
  }
  return text;
}

std::string ListSource::ReadCacheFile(std::string_view file_name) {
  const std::string folder = platform_.GetTempDirectory();
  if (folder.empty()) return {};
  const std::string path = folder + std::string(file_name);
  const auto written = platform_.LastWriteTime(path);
  if (!written) return {};
  if (WholeMinutesApart(platform_.Now(), *written) >= CacheLifetimeMinutes) return {};
  return platform_.ReadUtf8File(path).value_or(std::string());
}

void ListSource::WriteCacheFile(std::string_view file_name, std::string_view text) {
  const std::string folder = platform_.GetTempDirectory();
  if (folder.empty()) return;
  const std::string path = folder + std::string(file_name);
  if (!platform_.WriteUtf8File(path, text)) platform_.RemoveFile(path);
}

}  // namespace brevado
