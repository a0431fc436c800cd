#include "core/win32/list_download.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <optional>
#include <vector>

#include "core/lists.h"
#include "core/win32/deadline_thread.h"
#include "core/win32/download_callback.h"
#include "core/win32/download_handles.h"
#include "core/win32/module_pin.h"
#include "core/win32/wide.h"

namespace brevado {

namespace {

using Clock = std::chrono::steady_clock;
using Completion = DownloadCallback::Completion;

constexpr wchar_t UserAgent[] = L"Welna Messenger Outlook validatie versie 1.0.0";
// The statuses of an answer that carries the whole resource: 200, or 203 when a proxy on the
// way may have changed it.
constexpr DWORD StatusOk = 200;
constexpr DWORD StatusNonAuthoritative = 203;

std::wstring Part(const wchar_t* text, DWORD length) {
  return text ? std::wstring(text, length) : std::wstring();
}

const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

bool AllAre(const std::vector<std::wstring>& values, std::wstring_view expected) {
  return std::all_of(values.begin(), values.end(), [expected](const std::wstring& value) {
    return CompareStringOrdinal(value.data(), static_cast<int>(value.size()), expected.data(),
                                static_cast<int>(expected.size()), TRUE) == CSTR_EQUAL;
  });
}

// The length that the Content-Length values declare, read as text so that no length wraps to
// a small one: nothing when none is declared. A value that is no number, or values that
// differ, declare more than any list.
std::optional<std::uint64_t> DeclaredLength(const std::vector<std::wstring>& values) {
  constexpr std::uint64_t Unusable = std::numeric_limits<std::uint64_t>::max();
  std::optional<std::uint64_t> declared;
  for (const std::wstring& value : values) {
    const std::string digits = Narrow(value);
    std::uint64_t length = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, length);
    if (error != std::errc() || stop != end || (declared && *declared != length)) return Unusable;
    declared = length;
  }
  return declared;
}

// The code of the last reply that an FTP server sent to this thread, when it is a final one:
// not a preliminary reply such as the 150 that opens a transfer. WinInet keeps each thread's
// last reply for InternetGetLastResponseInfoW.
std::optional<unsigned> LastFinalFtpReply() {
  DWORD error = 0;
  DWORD length = 0;
  InternetGetLastResponseInfoW(&error, nullptr, &length);
  std::wstring reply(length + 1, L'\0');
  length = static_cast<DWORD>(reply.size());
  if (!InternetGetLastResponseInfoW(&error, reply.data(), &length)) return std::nullopt;
  reply.resize(std::wcslen(reply.c_str()));
  // "226 Transfer complete", or "226-" opening a reply of several lines.
  if (reply.size() < 3) return std::nullopt;
  unsigned code = 0;
  for (const wchar_t digit : std::wstring_view(reply).substr(0, 3)) {
    if (digit < L'0' || digit > L'9') return std::nullopt;
    code = code * 10 + static_cast<unsigned>(digit - L'0');
  }
  if (code < 200 || code >= 600) return std::nullopt;
  return code;
}

// One download: its handles, the callback's state, and the deadline that ends every wait.
class ListDownload {
 public:
  ListDownload(Clock::time_point deadline, std::chrono::milliseconds operation)
      : operation_(operation), deadline_(deadline) {}

  // HTTP(S) on asynchronous WinInet: every wait for WinInet ends at the deadline.
  std::optional<std::string> Http(const URL_COMPONENTSW& parts);
  // An address that blocking WinInet opens in one step, for a thread of its own.
  std::optional<std::string> OpenedWhole(const std::wstring& address);

 private:
  bool OpenRoot(DWORD flags);
  bool OpenHttp(const URL_COMPONENTSW& parts);
  std::optional<std::string> WholeHttpBody();
  std::optional<std::string> WholeFtpFile();
  bool IsWholeResource();
  bool HasStatusLineAndHeaders();
  std::optional<std::wstring> HeaderValue(DWORD query, DWORD* index);
  std::optional<std::vector<std::wstring>> HeaderValues(DWORD query);
  std::optional<std::uint64_t> ReportedFileSize();
  std::optional<std::string> ReadBody();
  std::optional<DWORD> NextReadSize();
  void SetTimeouts(HandlePlace place);

  template <typename Call>
  std::optional<Completion> Complete(HandlePlace place, Call call) {
    return callback_.Complete([&] { return handles_.On(place, call); }, deadline_);
  }

  const std::chrono::milliseconds operation_;
  const Clock::time_point deadline_;
  bool http_ = false;
  std::optional<std::uint64_t> declared_length_;
  DownloadCallback callback_;  // first: the download's share ends once its handles are closed
  DownloadHandles handles_;
};

std::optional<std::string> ListDownload::Http(const URL_COMPONENTSW& parts) {
  // Every handle opened below the root takes its callback.
  if (!OpenRoot(INTERNET_FLAG_ASYNC) ||
      handles_.On(HandlePlace::Root,
                  [](HINTERNET root) {
                    return InternetSetStatusCallbackW(root, &DownloadCallback::OnStatus);
                  }) == INTERNET_INVALID_STATUS_CALLBACK ||
      !OpenHttp(parts)) {
    return std::nullopt;
  }
  return WholeHttpBody();
}

// What InternetOpenUrlW opens for an ftp:// address is an FTP file, or an HTTP request when
// the system's proxy settings name a CERN-type proxy, which fetches the file for it: then the
// proxy's answer is checked as any HTTP answer is.
std::optional<std::string> ListDownload::OpenedWhole(const std::wstring& address) {
  if (!OpenRoot(0) ||
      !handles_.Open(HandlePlace::Request, handles_.On(HandlePlace::Root, [&](HINTERNET root) {
        return InternetOpenUrlW(root, address.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
      }))) {
    return std::nullopt;
  }
  DWORD type = 0;
  DWORD size = sizeof type;
  if (!handles_.On(HandlePlace::Request, [&](HINTERNET opened) {
        return InternetQueryOptionW(opened, INTERNET_OPTION_HANDLE_TYPE, &type, &size);
      })) {
    return std::nullopt;
  }
  switch (type) {
    case INTERNET_HANDLE_TYPE_HTTP_REQUEST:
      return WholeHttpBody();
    case INTERNET_HANDLE_TYPE_FTP_FILE:
      return WholeFtpFile();
    default:  // a folder's listing: no list
      return std::nullopt;
  }
}

bool ListDownload::OpenRoot(DWORD flags) {
  if (!handles_.Open(HandlePlace::Root, InternetOpenW(UserAgent, INTERNET_OPEN_TYPE_PRECONFIG,
                                                      nullptr, nullptr, flags))) {
    return false;
  }
  // Windows hands these down to every handle opened below the root.
  SetTimeouts(HandlePlace::Root);
  return true;
}

// The request that InternetOpenUrlW would make, opened step by step so that the time-outs
// can be set on the connection before the request is sent: Wine takes a request's time-outs
// from its connection alone.
bool ListDownload::OpenHttp(const URL_COMPONENTSW& parts) {
  const std::wstring host = Part(parts.lpszHostName, parts.dwHostNameLength);
  const std::wstring user = Part(parts.lpszUserName, parts.dwUserNameLength);
  const std::wstring password = Part(parts.lpszPassword, parts.dwPasswordLength);
  const std::wstring object = Part(parts.lpszUrlPath, parts.dwUrlPathLength) +
                              Part(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  const DWORD_PTR context = callback_.Context();
  if (!handles_.Open(HandlePlace::Connection, handles_.On(HandlePlace::Root, [&](HINTERNET root) {
        return InternetConnectW(root, host.c_str(), parts.nPort, OrNull(user), OrNull(password),
                                INTERNET_SERVICE_HTTP, 0, context);
      }))) {
    return false;
  }
  SetTimeouts(HandlePlace::Connection);

  const wchar_t* accept[] = {L"*/*", nullptr};
  const DWORD flags =
      INTERNET_FLAG_RELOAD | (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
  const HINTERNET request = handles_.On(HandlePlace::Connection, [&](HINTERNET connection) {
    return HttpOpenRequestW(connection, L"GET", object.c_str(), nullptr, nullptr, accept, flags,
                            context);
  });
  if (!request) return false;
  callback_.KeepUntilClosed(request);
  handles_.Open(HandlePlace::Request, request);

  return Complete(HandlePlace::Request,
                  [](HINTERNET sent) { return HttpSendRequestW(sent, nullptr, 0, nullptr, 0); })
      .has_value();
}

std::optional<std::string> ListDownload::WholeHttpBody() {
  http_ = true;
  if (!IsWholeResource()) return std::nullopt;
  std::optional<std::string> body = ReadBody();
  if (body && declared_length_ && body->size() != *declared_length_) return std::nullopt;
  return body;
}

// An FTP file counts only when its transfer ended whole, as far as WinInet tells: by the
// server's final reply to the transfer, and by the size the server reports for the file. A
// server that closes the data connection early ends the file as a whole one does.
std::optional<std::string> ListDownload::WholeFtpFile() {
  const std::optional<std::uint64_t> reported_size = ReportedFileSize();
  std::optional<std::string> body = ReadBody();
  if (!body) return std::nullopt;
  // WinInet reads the final reply when the file's data ends, or when its handle closes (Wine
  // does then); each thread keeps the last reply it read.
  const std::optional<unsigned> reply_at_end = LastFinalFtpReply();
  handles_.CloseFrom(HandlePlace::Request);
  std::optional<unsigned> final_reply = LastFinalFtpReply();
  if (!final_reply) final_reply = reply_at_end;
  if (final_reply && *final_reply / 100 != 2) return std::nullopt;
  if (reported_size && *reported_size != body->size()) return std::nullopt;
  return body;
}

// Whether the answer carries the whole resource as it is, and no more than a list: an error
// page, a part of the resource, a compressed body or a body whose length is in doubt is no
// list. Keeps the length it declares.
bool ListDownload::IsWholeResource() {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!HasStatusLineAndHeaders() ||
      !handles_.On(HandlePlace::Request,
                   [&](HINTERNET request) {
                     return HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER,
                                           &status, &size, nullptr);
                   }) ||
      (status != StatusOk && status != StatusNonAuthoritative)) {
    return false;
  }
  const auto ranges = HeaderValues(HTTP_QUERY_CONTENT_RANGE);
  const auto content_codings = HeaderValues(HTTP_QUERY_CONTENT_ENCODING);
  const auto transfer_codings = HeaderValues(HTTP_QUERY_TRANSFER_ENCODING);
  const auto lengths = HeaderValues(HTTP_QUERY_CONTENT_LENGTH);
  if (!ranges || !ranges->empty() || !content_codings || !AllAre(*content_codings, L"identity") ||
      !transfer_codings || !AllAre(*transfer_codings, L"chunked") || !lengths) {
    return false;
  }
  declared_length_ = DeclaredLength(*lengths);
  return !declared_length_ || *declared_length_ <= MaxListBytes;
}

// Whether the answer began with a status line and carried a header. A service on the wrong
// port that writes some lines and closes sends neither: WinInet takes its first line for a
// status line that it cannot read, and reports the rest as the body of an answer "200 OK",
// which Wine makes up as "HTTP/1.0 200 OK" without a header. An answer of a web server always
// carries a header (Date at least, from a server with a clock).
bool ListDownload::HasStatusLineAndHeaders() {
  const std::optional<std::wstring> raw = HeaderValue(HTTP_QUERY_RAW_HEADERS_CRLF, nullptr);
  if (!raw || !raw->starts_with(L"HTTP/")) return false;
  const std::size_t status_line_end = raw->find(L"\r\n");
  if (status_line_end == std::wstring::npos) return false;
  const std::wstring_view headers = std::wstring_view(*raw).substr(status_line_end + 2);
  return !headers.empty() && !headers.starts_with(L"\r\n");
}

// The value of the answer's header that query names: at *index, which moves on to the next
// value of a repeated header, or the only one for no index. Nothing when WinInet gives none,
// with the last error ERROR_HTTP_HEADER_NOT_FOUND when the answer has no (further) such value.
std::optional<std::wstring> ListDownload::HeaderValue(DWORD query, DWORD* index) {
  const auto query_value = [&](wchar_t* buffer, DWORD& size, DWORD* next) {
    return handles_.On(HandlePlace::Request, [&](HINTERNET request) {
      return HttpQueryInfoW(request, query, buffer, &size, next);
    });
  };
  DWORD size = 0;
  DWORD probe = index ? *index : 0;
  if (query_value(nullptr, size, index ? &probe : nullptr) ||
      GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
    return std::nullopt;
  }
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (!query_value(value.data(), size, index)) return std::nullopt;
  value.resize(size / sizeof(wchar_t));
  return value;
}

// Every value of the answer's header that query names, in the order sent (WinInet keeps a
// repeated header's values apart); nothing when WinInet cannot give them.
std::optional<std::vector<std::wstring>> ListDownload::HeaderValues(DWORD query) {
  std::vector<std::wstring> values;
  for (DWORD index = 0;;) {
    std::optional<std::wstring> value = HeaderValue(query, &index);
    if (!value) {
      if (GetLastError() == ERROR_HTTP_HEADER_NOT_FOUND) return values;
      return std::nullopt;
    }
    values.push_back(std::move(*value));
  }
}

// The size that the server reports for the FTP file, where WinInet gives one. Wine's
// FtpGetFileSize answers 0 for every file, so a size of 0 tells nothing.
std::optional<std::uint64_t> ListDownload::ReportedFileSize() {
  DWORD high = 0;
  SetLastError(NO_ERROR);
  const DWORD low = handles_.On(HandlePlace::Request,
                                [&](HINTERNET file) { return FtpGetFileSize(file, &high); });
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return std::nullopt;
  const std::uint64_t size = std::uint64_t{high} << 32 | low;
  if (size == 0) return std::nullopt;
  return size;
}

// The body, read to its end. A read that ends past the deadline, as a blocking one may, ends
// the download: its caller has stopped waiting.
std::optional<std::string> ListDownload::ReadBody() {
  std::string body;
  for (;;) {
    const auto size = NextReadSize();
    if (!size) return std::nullopt;
    if (*size == 0) return body;
    DWORD* const delivered = callback_.Count();
    if (!Complete(HandlePlace::Request,
                  [&](HINTERNET request) {
                    return InternetReadFile(request, callback_.Buffer(), *size, delivered);
                  }) ||
        Clock::now() > deadline_) {
      return std::nullopt;
    }
    if (*delivered == 0) return body;
    if (body.size() + *delivered > MaxListBytes) return std::nullopt;
    body.append(callback_.Buffer(), *delivered);
  }
}

// How many bytes to read next: zero at the end of the body, nothing when the download must
// end. An HTTP read asks first how much has arrived and takes no more, so that it finishes at
// once; when nothing has arrived yet, WinInet reports when something has, and is asked again.
// (Wine answers that question for FTP with no data when the transfer breaks off, so an FTP
// read takes a whole buffer.)
std::optional<DWORD> ListDownload::NextReadSize() {
  if (!http_) return DownloadCallback::BufferSize;
  for (;;) {
    DWORD* const available = callback_.Count();
    const auto answered = Complete(HandlePlace::Request, [&](HINTERNET request) {
      return InternetQueryDataAvailable(request, available, 0, 0);
    });
    if (!answered) return std::nullopt;
    if (!answered->later) return std::min(*available, DownloadCallback::BufferSize);
  }
}

void ListDownload::SetTimeouts(HandlePlace place) {
  constexpr DWORD options[] = {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                               INTERNET_OPTION_RECEIVE_TIMEOUT};
  DWORD value = static_cast<DWORD>(operation_.count());
  for (const DWORD option : options) {
    handles_.On(place, [&](HINTERNET handle) {
      return InternetSetOptionW(handle, option, &value, sizeof value);
    });
  }
}

// Wine's WinInet reads an FTP file on the calling thread with no time-out, and frees the FTP
// session it is still building when a handle above it is closed meanwhile. So an address that
// WinInet opens in one step runs on blocking WinInet on a thread of its own, where nothing
// closes a handle under it, and its caller waits for it no longer than the deadline. A server
// that holds the thread holds no more than that one: while it runs, a download from the same
// address fails at once.
std::optional<std::string> OpenWholeOnThread(const std::wstring& address,
                                             Clock::time_point deadline,
                                             std::chrono::milliseconds operation) {
  KeepModuleLoaded();
  return RunUntilDeadline(
      address,
      [address, deadline, operation] {
        return ListDownload(deadline, operation).OpenedWhole(address);
      },
      deadline);
}

}  // namespace

std::optional<std::string> DownloadBody(std::string_view url, const DownloadTimeouts& timeouts) {
  const auto deadline = Clock::now() + timeouts.whole;
  const std::wstring address = Wide(url);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  // Non-zero lengths ask for each part as a pointer into the address.
  parts.dwHostNameLength = parts.dwUserNameLength = parts.dwPasswordLength = 1;
  parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
  if (!InternetCrackUrlW(address.c_str(), 0, 0, &parts)) return std::nullopt;
  switch (parts.nScheme) {
    case INTERNET_SCHEME_HTTP:
    case INTERNET_SCHEME_HTTPS:
      KeepModuleLoaded();  // WinInet may report to the callback after the download has returned
      return ListDownload(deadline, timeouts.operation).Http(parts);
    case INTERNET_SCHEME_FTP:
      return OpenWholeOnThread(address, deadline, timeouts.operation);
    default:  // no list address
      return std::nullopt;
  }
}

std::optional<std::string> DownloadOpenedWhole(std::string_view url,
                                               const DownloadTimeouts& timeouts) {
  return OpenWholeOnThread(Wide(url), Clock::now() + timeouts.whole, timeouts.operation);
}

}  // namespace brevado
