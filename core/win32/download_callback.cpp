#include "core/win32/download_callback.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <vector>

#include "core/win32/unique_any.h"

namespace brevado {

struct DownloadCallback::Shared {
  // Set by the report of a call that finished later, and reset by the wait for it. WinInet
  // reports only a call that returned ERROR_IO_PENDING, and no wait follows one that timed out,
  // so a report never meets the wait of another call.
  UniqueHandle completed{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  // Under the registry's lock:
  INTERNET_ASYNC_RESULT result{};
  std::vector<HINTERNET> sharing_handles;
  bool download_ended = false;
  // Written by WinInet.
  std::array<char, BufferSize> buffer{};
  DWORD count = 0;
};

// Every download's state by its number. Numbers are never used twice, so a late report never
// reaches a later download.
struct DownloadCallback::Registry {
  std::mutex mutex;
  std::map<DWORD_PTR, std::shared_ptr<Shared>> downloads;
  DWORD_PTR last_number = 0;
};

// Never destroyed: WinInet's threads may still report while the process's static objects go.
DownloadCallback::Registry& DownloadCallback::TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

DownloadCallback::DownloadCallback() : shared_(std::make_shared<Shared>()) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  context_ = ++registry.last_number;
  registry.downloads.emplace(context_, shared_);
}

DownloadCallback::~DownloadCallback() {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  shared_->download_ended = true;
  if (shared_->sharing_handles.empty()) registry.downloads.erase(context_);
}

void CALLBACK DownloadCallback::OnStatus(HINTERNET handle, DWORD_PTR context, DWORD status,
                                         void* information, DWORD length) {
  if (status != INTERNET_STATUS_REQUEST_COMPLETE && status != INTERNET_STATUS_HANDLE_CLOSING) {
    return;
  }
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  const auto found = registry.downloads.find(context);
  if (found == registry.downloads.end()) return;
  Shared& shared = *found->second;

  if (status == INTERNET_STATUS_REQUEST_COMPLETE) {
    shared.result = length >= sizeof shared.result
                        ? *static_cast<const INTERNET_ASYNC_RESULT*>(information)
                        : INTERNET_ASYNC_RESULT{FALSE, ERROR_INTERNET_INTERNAL_ERROR};
    SetEvent(shared.completed.get());
    return;
  }
  std::erase(shared.sharing_handles, handle);
  if (shared.sharing_handles.empty() && shared.download_ended) registry.downloads.erase(found);
}

void DownloadCallback::KeepUntilClosed(HINTERNET handle) {
  const std::lock_guard lock(TheRegistry().mutex);
  shared_->sharing_handles.push_back(handle);
}

char* DownloadCallback::Buffer() { return shared_->buffer.data(); }

DWORD* DownloadCallback::Count() { return &shared_->count; }

std::optional<DownloadCallback::Completion> DownloadCallback::AwaitCompletion(
    std::chrono::steady_clock::time_point deadline) {
  if (GetLastError() != ERROR_IO_PENDING) return std::nullopt;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(
      std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration{}));
  if (WaitForSingleObject(shared_->completed.get(), static_cast<DWORD>(left.count())) !=
      WAIT_OBJECT_0) {
    return std::nullopt;
  }
  INTERNET_ASYNC_RESULT result;
  {
    const std::lock_guard lock(TheRegistry().mutex);
    result = shared_->result;
  }
  if (!result.dwResult) {
    SetLastError(result.dwError);
    return std::nullopt;
  }
  return Completion{result.dwResult, true};
}

}  // namespace brevado
