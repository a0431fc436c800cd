/*
 * Builds the lookup that Of reads: ASCII characters index a flat array, and each 64-code-point run
 * that holds a listed character gets its own block, while other runs share the all-zero block 0.
 */
#include "core/character_classes.h"

#include <algorithm>

namespace brevado {

CharacterClasses::CharacterClasses(const std::vector<CharacterClass>& class_of)
    : block_of_(Runs, 0), classes_(BlockSize, 0) {
  for (const auto& [character, id] : class_of) {
    count_ = std::max(count_, id + 1);
    if (character < 0x80) {
      ascii_[character] = id;
      continue;
    }
    std::uint16_t& block = block_of_[character / BlockSize];
    if (block == 0) {
      // For example, é (U+00E9) falls in run 3; if it is the first listed character there, it gets
      // block 1 and its class lands at index 64 + 41.
      block = static_cast<std::uint16_t>(classes_.size() / BlockSize);
      classes_.resize(classes_.size() + BlockSize, 0);
    }
    classes_[std::size_t{block} * BlockSize + character % BlockSize] = id;
  }
}

}  // namespace brevado
