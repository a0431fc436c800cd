#include "core/win32/list_download.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/lists.h"
#include "core/win32/deadline_thread.h"
#include "core/win32/download_callback.h"
#include "core/win32/download_handles.h"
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

// One download: its handles, the callback's state, and the deadline that ends every wait.
class ListDownload {
 public:
  ListDownload(Clock::time_point deadline, std::chrono::milliseconds operation)
      : operation_(operation), deadline_(deadline) {}

  // HTTP(S) on asynchronous WinInet: every wait for WinInet ends at the deadline.
  std::optional<std::string> Http(const URL_COMPONENTSW& parts);
  // FTP on blocking WinInet, for a thread of its own.
  std::optional<std::string> Ftp(const std::wstring& address);

 private:
  bool OpenRoot(DWORD flags);
  bool OpenHttp(const URL_COMPONENTSW& parts);
  bool IsWholeResource();
  std::optional<std::vector<std::wstring>> HeaderValues(DWORD query);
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
  http_ = true;
  // Every handle opened below the root takes its callback.
  if (!OpenRoot(INTERNET_FLAG_ASYNC) ||
      handles_.On(HandlePlace::Root,
                  [](HINTERNET root) {
                    return InternetSetStatusCallbackW(root, &DownloadCallback::OnStatus);
                  }) == INTERNET_INVALID_STATUS_CALLBACK ||
      !OpenHttp(parts)) {
    return std::nullopt;
  }
  std::optional<std::string> body = ReadBody();
  if (body && declared_length_ && body->size() != *declared_length_) return std::nullopt;
  return body;
}

std::optional<std::string> ListDownload::Ftp(const std::wstring& address) {
  if (!OpenRoot(0) ||
      !handles_.Open(HandlePlace::Request, handles_.On(HandlePlace::Root, [&](HINTERNET root) {
        return InternetOpenUrlW(root, address.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
      }))) {
    return std::nullopt;
  }
  return ReadBody();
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
                  [](HINTERNET sent) { return HttpSendRequestW(sent, nullptr, 0, nullptr, 0); }) &&
         IsWholeResource();
}

// Whether the answer carries the whole resource as it is, and no more than a list: an error
// page, a part of the resource, a compressed body or a body whose length is in doubt is no
// list. Keeps the length it declares.
bool ListDownload::IsWholeResource() {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!handles_.On(HandlePlace::Request,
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

// Every value of the answer's header that query names, in the order sent (WinInet keeps a
// repeated header's values apart); nothing when WinInet cannot give them.
std::optional<std::vector<std::wstring>> ListDownload::HeaderValues(DWORD query) {
  std::vector<std::wstring> values;
  DWORD index = 0;
  const auto query_value = [&](wchar_t* buffer, DWORD& size, DWORD& next) {
    return handles_.On(HandlePlace::Request, [&](HINTERNET request) {
      return HttpQueryInfoW(request, query, buffer, &size, &next);
    });
  };
  for (;;) {
    DWORD size = 0;
    DWORD next = index;
    if (!query_value(nullptr, size, next) && GetLastError() == ERROR_HTTP_HEADER_NOT_FOUND) {
      return values;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (!query_value(value.data(), size, index)) return std::nullopt;
    value.resize(size / sizeof(wchar_t));
    values.push_back(std::move(value));
  }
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
      return ListDownload(deadline, timeouts.operation).Http(parts);
    case INTERNET_SCHEME_FTP:
      // Wine's WinInet reads an FTP file on the calling thread with no time-out, and frees the
      // FTP session it is still building when a handle above it is closed meanwhile. So an FTP
      // download runs on blocking WinInet on a thread of its own, where nothing closes a handle
      // under it, and its caller waits for it no longer than the deadline.
      return RunUntilDeadline(
          [address, deadline, operation = timeouts.operation] {
            return ListDownload(deadline, operation).Ftp(address);
          },
          deadline);
    default:  // no list address
      return std::nullopt;
  }
}

}  // namespace brevado
