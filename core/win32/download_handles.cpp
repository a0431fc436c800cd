/*
 * Holds one download's handles by their place, and counts across the process every call refused
 * because its place was not open.
 */
#include "core/win32/download_handles.h"

#include <atomic>

namespace brevado {

namespace {

std::atomic<std::uint64_t> refused_calls{0};

}  // namespace

bool DownloadHandles::Open(HandlePlace place, HINTERNET handle) {
  handles_[Index(place)].reset(handle);
  return handle != nullptr;
}

void DownloadHandles::CloseFrom(HandlePlace place) {
  // The post-decrement visits indices from the last down to the place's own, so deeper handles
  // close before shallower ones.
  for (std::size_t index = handles_.size(); index-- > Index(place);) handles_[index].reset();
}

void DownloadHandles::Refuse() {
  refused_calls.fetch_add(1, std::memory_order_relaxed);
  SetLastError(ERROR_INVALID_HANDLE);
}

std::uint64_t RefusedInternetCalls() { return refused_calls.load(std::memory_order_relaxed); }

}  // namespace brevado
