/*
 * Splits text at a separator, joins trimmed items with a separator, and tests exact membership.
 */
#include "core/string_arrays.h"

#include <algorithm>

#include "core/text.h"

namespace brevado {

TExplodeArray Explode(std::string_view separator, std::string_view text) {
  TExplodeArray pieces;
  if (text.empty()) return pieces;
  std::string_view rest = text;
  if (!separator.empty()) {
    // Only what follows a separator is trimmed. For example, Explode(",", "a, b ,c") gives "a", "b
    // " and "c"; an empty separator gives the whole text as one piece.
    for (auto at = rest.find(separator); at != std::string_view::npos; at = rest.find(separator)) {
      pieces.emplace_back(rest.substr(0, at));
      rest = Trim(rest.substr(at + separator.size()));
    }
  }
  pieces.emplace_back(rest);
  return pieces;
}

std::string Implode(std::string_view separator, const TExplodeArray& items) {
  std::string joined;
  for (const auto& item : items) {
    joined += separator;
    joined += Trim(item);
  }
  // Drops the separator added before the first item; min covers the empty list, whose result is
  // empty.
  return joined.substr(std::min(separator.size(), joined.size()));
}

bool InExplodeArray(std::string_view value, const TExplodeArray& items) {
  return std::find(items.begin(), items.end(), value) != items.end();
}

}  // namespace brevado
