// The classes that a scan for literal words reads a text in: characters that match each other
// share one; class 0 holds every character that no word has.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace brevado {

// A character and the class it falls in.
struct CharacterClass {
  char32_t character;
  std::uint32_t id;
  friend auto operator<=>(const CharacterClass&, const CharacterClass&) = default;
};

class CharacterClasses {
 public:
  // Each character once, its classes numbered from 1 without a gap.
  explicit CharacterClasses(const std::vector<CharacterClass>& class_of);

  std::uint32_t count() const { return count_; }
  std::uint32_t OfAscii(unsigned char byte) const { return ascii_[byte]; }
  std::uint32_t Of(char32_t character) const {
    if (character < 0x80) return ascii_[character];
    return classes_[std::size_t{block_of_[character / BlockSize]} * BlockSize +
                    character % BlockSize];
  }

 private:
  // A scan asks at every character, so the answer is two steps away whatever the number of
  // characters: each run of 64 code points (what the last byte of UTF-8 holds) has a block of
  // classes. The runs where no word's character falls share block 0, all class 0.
  static constexpr char32_t BlockSize = 64;
  static constexpr std::size_t Runs = 0x110000 / BlockSize;  // block numbers fit in 16 bits

  std::uint32_t count_ = 1;
  std::array<std::uint32_t, 128> ascii_{};
  std::vector<std::uint16_t> block_of_;
  std::vector<std::uint32_t> classes_;
};

}  // namespace brevado
