#include "core/win32/list_download.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "core/lists.h"
#include "core/win32/download_watchdog.h"
#include "core/win32/unique_any.h"
#include "core/win32/wide.h"

namespace brevado {

namespace {

using Clock = std::chrono::steady_clock;

constexpr wchar_t UserAgent[] = L"Welna Messenger Outlook validatie versie 1.0.0";
constexpr DWORD ReadSize = 1024;

void SetTimeouts(HINTERNET handle, std::chrono::milliseconds timeout) {
  constexpr DWORD options[] = {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                               INTERNET_OPTION_RECEIVE_TIMEOUT};
  DWORD value = static_cast<DWORD>(timeout.count());
  for (const DWORD option : options) InternetSetOptionW(handle, option, &value, sizeof value);
}

std::optional<DWORD> StatusCode(HINTERNET request) {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                      nullptr)) {
    return std::nullopt;
  }
  return status;
}

// The length the server declared, read as text so that no length wraps to a small one:
// nothing when none is declared; a declaration that is no number counts as longer than any
// list.
std::optional<std::uint64_t> DeclaredLength(HINTERNET request) {
  constexpr std::uint64_t Unusable = std::numeric_limits<std::uint64_t>::max();
  wchar_t text[24];
  DWORD size = sizeof text;
  if (!HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) {
    return GetLastError() == ERROR_HTTP_HEADER_NOT_FOUND ? std::nullopt : std::optional(Unusable);
  }
  const std::string digits = Narrow(std::wstring_view(text, size / sizeof text[0]));
  std::uint64_t length = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, length);
  return error == std::errc() && stop == end ? length : Unusable;
}

std::wstring Part(const wchar_t* text, DWORD length) {
  return text ? std::wstring(text, length) : std::wstring();
}

const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

// One download with its handles. When the watchdog has closed the root, the handles below
// it are gone with it and are let go of instead of closed.
class ListDownload {
 public:
  explicit ListDownload(const DownloadTimeouts& timeouts)
      : operation_(timeouts.operation), deadline_(Clock::now() + timeouts.whole) {}
  ~ListDownload() { EndWatch(); }
  ListDownload(const ListDownload&) = delete;
  ListDownload& operator=(const ListDownload&) = delete;

  std::optional<std::string> Run(std::string_view url);

 private:
  bool Open(std::string_view url);
  bool OpenHttp(const URL_COMPONENTSW& parts);
  std::optional<std::string> ReadBody();
  std::optional<DWORD> NextReadSize();
  bool EndWatch();

  const std::chrono::milliseconds operation_;
  const Clock::time_point deadline_;
  bool http_ = false;
  std::optional<std::uint64_t> declared_length_;
  UniqueInternet internet_;
  UniqueInternet connection_;
  UniqueInternet request_;
  std::optional<DownloadWatchdog> watchdog_;
};

std::optional<std::string> ListDownload::Run(std::string_view url) {
  internet_.reset(InternetOpenW(UserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!internet_) return std::nullopt;
  // Windows hands these down to every handle opened below this one.
  SetTimeouts(internet_.get(), operation_);
  try {
    watchdog_.emplace(internet_.get(), deadline_);
  } catch (const std::system_error&) {
    return std::nullopt;  // without a watchdog the download could not be bounded
  }

  std::optional<std::string> body = Open(url) ? ReadBody() : std::nullopt;
  if (EndWatch()) return std::nullopt;
  if (body && declared_length_ && body->size() != *declared_length_) return std::nullopt;
  return body;
}

bool ListDownload::Open(std::string_view url) {
  const std::wstring address = Wide(url);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  // Non-zero lengths ask for each part as a pointer into the address.
  parts.dwHostNameLength = parts.dwUserNameLength = parts.dwPasswordLength = 1;
  parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
  if (InternetCrackUrlW(address.c_str(), 0, 0, &parts) &&
      (parts.nScheme == INTERNET_SCHEME_HTTP || parts.nScheme == INTERNET_SCHEME_HTTPS)) {
    http_ = true;
    return OpenHttp(parts);
  }
  request_.reset(
      InternetOpenUrlW(internet_.get(), address.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0));
  return static_cast<bool>(request_);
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
  connection_.reset(InternetConnectW(internet_.get(), host.c_str(), parts.nPort, OrNull(user),
                                     OrNull(password), INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection_) return false;
  SetTimeouts(connection_.get(), operation_);

  const wchar_t* accept[] = {L"*/*", nullptr};
  const DWORD flags =
      INTERNET_FLAG_RELOAD | (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
  request_.reset(HttpOpenRequestW(connection_.get(), L"GET", object.c_str(), nullptr, nullptr,
                                  accept, flags, 0));
  if (!request_ || !HttpSendRequestW(request_.get(), nullptr, 0, nullptr, 0)) return false;

  const auto status = StatusCode(request_.get());
  if (!status || *status < 200 || *status > 299) return false;  // an error page is no list
  declared_length_ = DeclaredLength(request_.get());
  return !declared_length_ || *declared_length_ <= MaxListBytes;
}

std::optional<std::string> ListDownload::ReadBody() {
  std::string body;
  char buffer[ReadSize];
  for (;;) {
    const auto size = NextReadSize();
    if (!size) return std::nullopt;
    if (*size == 0) return body;
    DWORD delivered = 0;
    if (!InternetReadFile(request_.get(), buffer, *size, &delivered)) return std::nullopt;
    if (delivered == 0) return body;
    if (body.size() + delivered > MaxListBytes) return std::nullopt;
    body.append(buffer, delivered);
  }
}

// How many bytes to read next: zero at the end of the body, nothing when the download must
// end. No wait begins that could outlast the deadline, so a download whose every wait WinInet
// bounds is over by the deadline without the watchdog. An HTTP read asks first how much has
// arrived and takes no more: a read of a whole buffer would wait until the buffer is full,
// however slowly the bytes come. (Wine's answer to that question for FTP is not to be trusted,
// so an FTP read takes a whole buffer.)
std::optional<DWORD> ListDownload::NextReadSize() {
  if (Clock::now() + operation_ > deadline_) return std::nullopt;
  if (!http_) return ReadSize;
  DWORD available = 0;
  if (!InternetQueryDataAvailable(request_.get(), &available, 0, 0)) return std::nullopt;
  return std::min(available, ReadSize);
}

bool ListDownload::EndWatch() {
  if (!watchdog_ || !watchdog_->Stop()) return false;
  request_.release();
  connection_.release();
  internet_.release();
  return true;
}

}  // namespace

std::optional<std::string> DownloadBody(std::string_view url, const DownloadTimeouts& timeouts) {
  return ListDownload(timeouts).Run(url);
}

}  // namespace brevado
