// WinInet's status callback for a list download on asynchronous WinInet, and what the callback
// shares with the download.
//
// A call that cannot finish at once returns ERROR_IO_PENDING and goes on in a thread of
// WinInet's, which writes what it reads into memory the download gave it and then reports
// INTERNET_STATUS_REQUEST_COMPLETE. The download waits for that report no longer than its
// deadline, then closes its handles and returns; the call may go on, as under Wine, where
// closing a handle does not end a call in progress. So the shared state is owned jointly by
// the download and by each handle a call may still write from, until WinInet's last callback
// for that handle (INTERNET_STATUS_HANDLE_CLOSING), and freed by the last of them. The
// download's return never waits for those callbacks.
//
// WinInet hands the callback a number of the download's, never a pointer: a handle that holds
// no share may report after the state is gone (the connection, once its request is closed), and
// then finds nothing. As the callback is this module's code, a download keeps the module
// loaded before it sets the callback (module_pin.h).
//
// On blocking WinInet every call completes at once, and Complete gives its result.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <chrono>
#include <memory>
#include <optional>

namespace brevado {

class DownloadCallback {
 public:
  // The most one read takes.
  static constexpr DWORD BufferSize = 1024;

  // How a call that may finish asynchronously succeeded: its result (TRUE, or a handle), and
  // whether WinInet finished it later in a thread of its own.
  struct Completion {
    DWORD_PTR result;
    bool later;
  };

  DownloadCallback();
  ~DownloadCallback();  // the download's share ends
  DownloadCallback(const DownloadCallback&) = delete;
  DownloadCallback& operator=(const DownloadCallback&) = delete;

  // Given to WinInet with every handle of the download; OnStatus is the root's callback.
  DWORD_PTR Context() const { return context_; }
  static void CALLBACK OnStatus(HINTERNET handle, DWORD_PTR context, DWORD status,
                                void* information, DWORD length);

  // Gives handle, which carries Context(), a share of the state until its last callback.
  void KeepUntilClosed(HINTERNET handle);

  // Makes call, which returns a BOOL or a handle: its completion at once, or WinInet's report
  // of it when that comes before the deadline; nothing when it fails or the deadline passes
  // first (it may then go on: close its handle and make no further call on it).
  template <typename Call>
  std::optional<Completion> Complete(Call call, std::chrono::steady_clock::time_point deadline) {
    if (const auto result = call()) return Completion{AsResult(result), false};
    return AwaitCompletion(deadline);
  }

  // Memory that WinInet writes into during a call: the bytes of a read, and a count (of the
  // bytes read, or available). Only a call that came to an end has written them.
  char* Buffer();
  DWORD* Count();

 private:
  struct Shared;
  struct Registry;
  static Registry& TheRegistry();

  static DWORD_PTR AsResult(BOOL result) { return static_cast<DWORD_PTR>(result); }
  static DWORD_PTR AsResult(HINTERNET handle) { return reinterpret_cast<DWORD_PTR>(handle); }
  std::optional<Completion> AwaitCompletion(std::chrono::steady_clock::time_point deadline);

  std::shared_ptr<Shared> shared_;
  DWORD_PTR context_ = 0;
};

}  // namespace brevado
