// What a piece of work adds to the peak of the process's resident memory, where the platform
// lets a process start its peak afresh (Linux): memory that an earlier allocation freed and the
// work finds again is not seen, so a figure is surest in a process of its own.
#pragma once

#include <fstream>
#include <optional>
#include <string>

namespace brevado::bench {

#ifdef __linux__

inline std::optional<double> ResidentPeakMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;  // given in kB
  }
  return std::nullopt;
}

template <typename Work>
std::optional<double> PeakGrowthMiB(Work work) {
  std::ofstream reset("/proc/self/clear_refs");
  reset << "5";  // the peak becomes what is resident now
  reset.close();
  const std::optional<double> before = ResidentPeakMiB();
  if (reset.fail() || !before) return std::nullopt;
  work();
  const std::optional<double> after = ResidentPeakMiB();
  if (!after) return std::nullopt;
  return *after - *before;
}

#else

template <typename Work>
std::optional<double> PeakGrowthMiB(Work) {
  return std::nullopt;
}

#endif

}  // namespace brevado::bench
