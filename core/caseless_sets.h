// Which characters the regular-expression engine takes for a given one when it matches without
// regard to case in UTF-8 mode. The answer comes from the engine that is linked, asked with the
// content check's own settings, so that a scan for literal words counts exactly what the engine
// would: K also matches the Kelvin sign, s the long s, and no character ever matches two.
#pragma once

#include <map>
#include <vector>

namespace brevado {

// For each of the characters that a pattern made of it alone matches otherwise than just
// itself, every character that the pattern matches, in code-point order. Each character that
// is left out matches itself alone, as an ideograph, a digit or a symbol does. The characters
// must stand for themselves in a pattern: no metacharacter.
std::map<char32_t, std::vector<char32_t>> CaselessMatches(const std::vector<char32_t>& characters);

// Forgets what CaselessMatches keeps for the rest of the process, so that its next call asks
// the engine again as the first call in a process does: for measuring that call.
void ForgetCaselessMatches();

}  // namespace brevado
