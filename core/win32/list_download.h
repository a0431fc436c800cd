// A list download through WinInet that always ends: time-outs on every operation and one
// deadline for the whole download, so that no server can hold Outlook's thread for long.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace brevado {

struct DownloadTimeouts {
  // Connecting, sending the request, and each wait for data.
  std::chrono::milliseconds operation;
  // The whole download, from resolving the host to the last byte of the body.
  std::chrono::milliseconds whole;
};

// A list server answers a request for a small text file within a second; five seconds per
// step leaves room for a slow link and still fails a dead server quickly, and no download
// holds Outlook for more than fifteen seconds whatever the server does.
inline constexpr DownloadTimeouts ListDownloadTimeouts{std::chrono::seconds(5),
                                                       std::chrono::seconds(15)};

// The whole body at url, or nothing when the download fails: the address cannot be opened,
// a read fails, the deadline passes, the body exceeds MaxListBytes or falls short of a
// declared Content-Length, or an HTTP(S) server answers with another status than 2xx.
std::optional<std::string> DownloadBody(std::string_view url, const DownloadTimeouts& timeouts);

}  // namespace brevado
