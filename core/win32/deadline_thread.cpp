#include "core/win32/deadline_thread.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/win32/module_pin.h"

namespace brevado {

namespace {

// What the thread hands over; owned jointly, as either side may be the last to let go.
struct Handover {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::optional<std::string> result;
};

}  // namespace

std::optional<std::string> RunUntilDeadline(std::function<std::optional<std::string>()> work,
                                            std::chrono::steady_clock::time_point deadline) {
  const auto handover = std::make_shared<Handover>();
  try {
    std::thread([handover, work = std::move(work)] {
      std::optional<std::string> result = work();
      const std::lock_guard lock(handover->mutex);
      handover->result = std::move(result);
      handover->done = true;
      handover->finished.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  std::unique_lock lock(handover->mutex);
  if (!handover->finished.wait_until(lock, deadline, [&] { return handover->done; })) {
    KeepModuleLoaded();  // the thread runs on in this module's code
    return std::nullopt;
  }
  return std::move(handover->result);
}

}  // namespace brevado
