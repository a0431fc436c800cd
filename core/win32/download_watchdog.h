// Ends a WinInet download that outlasts its deadline. WinInet's time-outs bound each wait,
// but a server that sends a byte now and then keeps every wait short; at the deadline the
// watchdog closes the download's root handle, and WinInet ends the call blocked below it.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace brevado {

class DownloadWatchdog {
 public:
  DownloadWatchdog(HINTERNET root, std::chrono::steady_clock::time_point deadline);
  ~DownloadWatchdog() { Stop(); }
  DownloadWatchdog(const DownloadWatchdog&) = delete;
  DownloadWatchdog& operator=(const DownloadWatchdog&) = delete;

  // Ends the watch and waits for the watchdog's thread. True when the deadline had passed
  // and the root handle was closed: every handle opened below it went with it, so none of
  // them may be used or closed again.
  bool Stop();

 private:
  void Watch(HINTERNET root, std::chrono::steady_clock::time_point deadline);

  std::mutex mutex_;
  std::condition_variable stop_requested_;
  bool stopping_ = false;
  bool closed_root_ = false;
  std::thread thread_;  // last: it starts once everything above is in place
};

}  // namespace brevado
