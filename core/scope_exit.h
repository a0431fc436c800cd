// Runs a function when it goes, however the scope is left: for clean-up that no owner of a
// handle stands for, such as a flag that must not stay set after an exception.
#pragma once

#include <type_traits>
#include <utility>

namespace brevado {

template <typename Function>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Function function) noexcept(std::is_nothrow_move_constructible_v<Function>)
      : function_(std::move(function)) {}
  ~ScopeExit() { function_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Function function_;
};

}  // namespace brevado
