// A path on the Linux side as Windows programs under Wine see it: Wine maps the root as drive Z:.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "core/win32/wide.h"

namespace brevado::testing {

inline std::wstring WinePath(std::string_view linux_path) {
  std::wstring path = L"Z:" + Wide(linux_path);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

}  // namespace brevado::testing
