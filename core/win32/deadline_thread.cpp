#include "core/win32/deadline_thread.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace brevado {

namespace {

// What the thread hands over; owned jointly, as either side may be the last to let go.
struct Handover {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::optional<std::string> result;
};

// The keys whose work is running. Never destroyed: a thread may end while the process's static
// objects go.
class RunningKeys {
 public:
  static RunningKeys& Instance() {
    static RunningKeys& keys = *new RunningKeys;
    return keys;
  }

  // Whether key was free, and is now taken.
  bool Take(const std::wstring& key) {
    const std::lock_guard lock(mutex_);
    return keys_.insert(key).second;
  }
  void Free(const std::wstring& key) {
    const std::lock_guard lock(mutex_);
    keys_.erase(key);
  }

 private:
  std::mutex mutex_;
  std::set<std::wstring> keys_;
};

}  // namespace

std::optional<std::string> RunUntilDeadline(const std::wstring& key,
                                            std::function<std::optional<std::string>()> work,
                                            std::chrono::steady_clock::time_point deadline) {
  RunningKeys& running = RunningKeys::Instance();
  const auto handover = std::make_shared<Handover>();
  auto run = [handover, key, work = std::move(work), &running] {
    std::optional<std::string> result;
    try {
      result = work();
    } catch (...) {  // would end the process here; the work failed, like any other failure
    }
    running.Free(key);
    const std::lock_guard lock(handover->mutex);
    handover->result = std::move(result);
    handover->done = true;
    handover->finished.notify_one();
  };
  if (!running.Take(key)) return std::nullopt;
  try {
    std::thread(std::move(run)).detach();
  } catch (...) {  // no thread could start
    running.Free(key);
    return std::nullopt;
  }
  std::unique_lock lock(handover->mutex);
  if (!handover->finished.wait_until(lock, deadline, [&] { return handover->done; })) {
    return std::nullopt;
  }
  return std::move(handover->result);
}

}  // namespace brevado
