#include "core/win32/list_platform_win32.h"

#include <windows.h>

#include "core/win32/unique_any.h"
#include "core/win32/wide.h"

namespace brevado {

namespace {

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

// Whether a new file at path, closed again, holds every byte of text on the disk itself: the
// file takes a list copy's place only then, so that a power cut cannot leave a copy that is
// dated fresh but holds no list.
bool WriteNewFile(std::string_view path, std::string_view text) {
  const UniqueFile file = OpenFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
  if (!file) return false;
  DWORD written = 0;
  return (text.empty() ||
          (WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size())) &&
         FlushFileBuffers(file.get());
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
  // The body is decoded whole: in a code page of more than one byte per character, a
  // character whose bytes straddle two reads still decodes as one.
  return DecodeAnsi(DownloadBody(url, timeouts_).value_or(std::string()));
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

// The text goes to a new file beside the old one, which takes the old one's place only once
// every byte is written: a full disk never leaves part of a list where a list is read.
bool WindowsListPlatform::WriteUtf8File(std::string_view path, std::string_view text) {
  const std::string fresh = std::string(path) + ".new";
  if (WriteNewFile(fresh, text) &&
      MoveFileExW(Wide(fresh).c_str(), Wide(path).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return true;
  }
  DeleteFileW(Wide(fresh).c_str());
  return false;
}

void WindowsListPlatform::RemoveFile(std::string_view path) { DeleteFileW(Wide(path).c_str()); }

std::int64_t WindowsListPlatform::Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return Milliseconds(now);
}

}  // namespace brevado
