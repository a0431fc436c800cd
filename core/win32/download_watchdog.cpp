/*
 * Runs a thread that waits until Stop sets stopping_ or the deadline passes, and only in the
 * second case closes the root handle and records it in closed_root_, which Stop reads after the
 * join.
 */
#include "core/win32/download_watchdog.h"

namespace brevado {

DownloadWatchdog::DownloadWatchdog(HINTERNET root, std::chrono::steady_clock::time_point deadline)
    : thread_([this, root, deadline] { Watch(root, deadline); }) {}

bool DownloadWatchdog::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_requested_.notify_one();
  if (thread_.joinable()) thread_.join();
  return closed_root_;
}

void DownloadWatchdog::Watch(HINTERNET root, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  if (stop_requested_.wait_until(lock, deadline, [this] { return stopping_; })) return;
  closed_root_ = true;
  InternetCloseHandle(root);
}

}  // namespace brevado
