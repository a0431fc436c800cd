// The WinInet handles of one download, from the root down, and the one way to call WinInet on
// them. WinInet gives the value of a closed handle to the next handle it opens, so a call on a
// handle that is closed, or whose parent is, could land on a handle of another download. Each
// call here names its handle by its place in the chain, and a call on a place that is not
// open is refused and counted instead of reaching WinInet.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/win32/unique_any.h"

namespace brevado {

// The places in the chain. An FTP file opened by address takes the request's place below the
// root, with no connection of its own.
enum class HandlePlace : std::size_t { Root, Connection, Request };

class DownloadHandles {
 public:
  DownloadHandles() = default;
  ~DownloadHandles() { Close(); }
  DownloadHandles(const DownloadHandles&) = delete;
  DownloadHandles& operator=(const DownloadHandles&) = delete;

  // Puts handle, which WinInet just opened, in its place; false for no handle.
  bool Open(HandlePlace place, HINTERNET handle);

  // call(handle) with the handle in place. A place that is not open (never opened, closed, or
  // below a closed one) refuses: call is not made, the refusal is counted, the result is that
  // of a failed call (FALSE, no handle) and the last error ERROR_INVALID_HANDLE.
  template <typename Call>
  auto On(HandlePlace place, Call call) -> decltype(call(HINTERNET{})) {
    const HINTERNET handle = handles_[Index(place)].get();
    if (!handle) {
      Refuse();
      return {};
    }
    return call(handle);
  }

  // Closes the handle in place and every handle below it, the deepest first. WinInet allows
  // that while a call that returned ERROR_IO_PENDING is still going on; no call on them is made
  // afterwards.
  void CloseFrom(HandlePlace place);
  void Close() { CloseFrom(HandlePlace::Root); }

 private:
  static std::size_t Index(HandlePlace place) { return static_cast<std::size_t>(place); }
  static void Refuse();

  std::array<UniqueInternet, 3> handles_;
};

// Calls refused since the process started: each one a bug that would otherwise have reached a
// closed handle. Tests check that no download makes one.
std::uint64_t RefusedInternetCalls();

}  // namespace brevado
