// Splitting and joining of string arrays: the keyword list becomes the keyword pattern
// through Explode and Implode, and the collected recipients stay unique through
// InExplodeArray.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brevado {

using TExplodeArray = std::vector<std::string>;

// The pieces of text between the separators. Every piece after the first loses its leading
// blanks, and the last piece its trailing ones too, so a blank separator such as the line
// feed swallows runs of itself. An empty text gives no pieces.
TExplodeArray Explode(std::string_view separator, std::string_view text);

// The trimmed items joined with the separator.
std::string Implode(std::string_view separator, const TExplodeArray& items);

// Whether some item equals value exactly (case and blanks count).
bool InExplodeArray(std::string_view value, const TExplodeArray& items);

}  // namespace brevado
