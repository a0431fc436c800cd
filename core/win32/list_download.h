// A list download through WinInet that ends by its own clock: its caller waits for WinInet no
// longer than one deadline for the whole download, so that no server can hold Outlook's thread
// for long. HTTP(S) runs on asynchronous WinInet, FTP on a thread of its own.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace brevado {

struct DownloadTimeouts {
  // WinInet's own time-outs for connecting, sending the request and each wait for data, where
  // it applies them.
  std::chrono::milliseconds operation;
  // The whole download, from resolving the host to the last byte of the body.
  std::chrono::milliseconds whole;
};

// A list server answers a request for a small text file within a second; five seconds per
// step leaves room for a slow link and still fails a dead server quickly, and no download
// holds Outlook for more than fifteen seconds whatever the server does.
inline constexpr DownloadTimeouts ListDownloadTimeouts{std::chrono::seconds(5),
                                                       std::chrono::seconds(15)};

// The whole body at an http://, https:// or ftp:// url, or nothing when the download fails:
// the address cannot be opened, a read fails, the deadline passes, or the body exceeds
// MaxListBytes. An HTTP(S) answer counts only when it is the whole resource as it is: a status
// line and a header, status 200 or 203, no Content-Range, no coding but chunked transfer coding
// (which WinInet undoes), and a body as long as the one length its Content-Length headers
// declare. An FTP file counts only when its transfer ended whole where WinInet can tell: the
// server's final reply to it is a completion, and the file is as long as any size the server
// reports.
std::optional<std::string> DownloadBody(std::string_view url, const DownloadTimeouts& timeouts);

// The way of an ftp:// address: opened in one step by InternetOpenUrlW, on a thread of its own,
// one download per address at a time. A CERN-type proxy answers it over HTTP, and its answer
// then has to pass the checks of an HTTP answer; any address takes that way here, so that an
// http:// one can try them.
std::optional<std::string> DownloadOpenedWhole(std::string_view url,
                                               const DownloadTimeouts& timeouts);

}  // namespace brevado
