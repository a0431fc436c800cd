// Work that its platform may hold past a deadline, run on a thread of its own: the caller waits
// for its result no longer than the deadline. Work that outlives the wait goes on to its end
// unseen and its result is dropped. Work under one key runs once at a time, so that a platform
// that holds it costs one thread, however often the work is asked for meanwhile.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace brevado {

// work's result if it came by the deadline; nothing when it did not, when work under the same
// key from an earlier call is still running (no thread is started then), or when no thread
// could start. The caller keeps the module loaded: the thread may outlive the call.
std::optional<std::string> RunUntilDeadline(const std::wstring& key,
                                            std::function<std::optional<std::string>()> work,
                                            std::chrono::steady_clock::time_point deadline);

}  // namespace brevado
