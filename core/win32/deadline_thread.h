// Work that its platform may hold past a deadline, run on a thread of its own: the caller waits
// for its result no longer than the deadline. Work that outlives the wait goes on to its end
// unseen and its result is dropped.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace brevado {

// work's result if it came by the deadline; nothing when it did not, or no thread could start.
std::optional<std::string> RunUntilDeadline(std::function<std::optional<std::string>()> work,
                                            std::chrono::steady_clock::time_point deadline);

}  // namespace brevado
