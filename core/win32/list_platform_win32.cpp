#include "core/win32/list_platform_win32.h"

#include <windows.h>
#include <wininet.h>

#include "core/win32/unique_any.h"
#include "core/win32/wide.h"

namespace brevado {

namespace {

constexpr wchar_t UserAgent[] = L"Welna Messenger Outlook validatie versie 1.0.0";
constexpr DWORD ReadSize = 1024;

// Every byte of a list decodes to at most three bytes of UTF-8, so no list copy that was
// written from a list within the bound is larger than this.
constexpr std::size_t MaxCopyBytes = 3 * MaxListBytes;

UniqueFile OpenFile(std::string_view path, DWORD access, DWORD share, DWORD disposition) {
  return UniqueFile(CreateFileW(Wide(path).c_str(), access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Milliseconds since 1601, the unit of both the clock and the file times.
std::int64_t Milliseconds(const FILETIME& time) {
  ULARGE_INTEGER ticks;  // 100 ns each
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  return static_cast<std::int64_t>(ticks.QuadPart / 10'000);
}

// The whole file, or nothing when it cannot be read or is larger than max_bytes. Others may
// read the file meanwhile, but a file that another program has open for writing is refused.
std::optional<std::string> ReadWholeFile(std::string_view path, std::size_t max_bytes) {
  const UniqueFile file = OpenFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.get(), &size) ||
      static_cast<std::uint64_t>(size.QuadPart) > max_bytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() &&
      !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
    return std::nullopt;
  }
  bytes.resize(read);
  return bytes;
}

std::string DecodeAnsi(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), length);
  return Narrow(text);
}

}  // namespace

std::string WindowsListPlatform::DownloadList(std::string_view url) {
  const UniqueInternet internet(
      InternetOpenW(UserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!internet) return {};
  const UniqueInternet address(
      InternetOpenUrlW(internet.get(), Wide(url).c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0));
  if (!address) return {};

  // The body is decoded whole: in a code page of more than one byte per character, a
  // character whose bytes straddle two reads still decodes as one.
  std::string body;
  char buffer[ReadSize];
  for (;;) {
    // A read that fails delivers nothing and ends the body as its end would.
    DWORD delivered = 0;
    InternetReadFile(address.get(), buffer, ReadSize, &delivered);
    if (delivered == 0) break;
    if (body.size() + delivered > MaxListBytes) return {};
    body.append(buffer, delivered);
  }
  return DecodeAnsi(body);
}

std::string WindowsListPlatform::ReadListFile(std::string_view file_name) {
  return DecodeAnsi(ReadWholeFile(file_name, MaxListBytes).value_or(std::string()));
}

std::string WindowsListPlatform::GetTempDirectory() {
  wchar_t folder[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH) return {};  // none, or too long for the buffer
  return Narrow(std::wstring_view(folder, length));
}

std::optional<std::int64_t> WindowsListPlatform::LastWriteTime(std::string_view path) {
  // Opening the file follows a link to its target, whose time counts.
  const UniqueFile file =
      OpenFile(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
               OPEN_EXISTING);
  BY_HANDLE_FILE_INFORMATION information;
  if (!file || !GetFileInformationByHandle(file.get(), &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  return Milliseconds(information.ftLastWriteTime);
}

std::optional<std::string> WindowsListPlatform::ReadUtf8File(std::string_view path) {
  const auto bytes = ReadWholeFile(path, MaxCopyBytes);
  if (!bytes) return std::nullopt;
  return Narrow(Wide(*bytes));  // what is not UTF-8 becomes U+FFFD
}

void WindowsListPlatform::WriteUtf8File(std::string_view path, std::string_view text) {
  const UniqueFile file = OpenFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
  DWORD written = 0;
  if (file && !text.empty()) {
    WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

std::int64_t WindowsListPlatform::Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return Milliseconds(now);
}

}  // namespace brevado
