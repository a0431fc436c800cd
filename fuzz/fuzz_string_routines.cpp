// Splitting, joining, the safe-domain filter and the UTF-16 conversion on any input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/safe_domains.h"
#include "core/string_arrays.h"
#include "core/utf16.h"

namespace {

// Takes the next piece of the input, up to a 0xFF byte.
std::string_view Next(std::string_view& input) {
  // npos when no 0xFF byte is left; substr(0, npos) then takes the whole rest.
  const auto end = input.find('\xFF');
  const auto piece = input.substr(0, end);
  // After the last piece the input becomes empty, so later calls return empty pieces.
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return piece;
}

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto separator = Next(input);
  const auto text = Next(input);
  const auto list = Next(input);

  const auto pieces = brevado::Explode(separator, text);
  // Explode must give pieces exactly when the text is non-empty.
  Require(pieces.empty() == text.empty());
  const auto joined = brevado::Implode(separator, pieces);
  // The join may be shorter than the text but at most one separator longer.
  Require(joined.size() <= text.size() + separator.size());
  for (const auto& piece : pieces) Require(brevado::InExplodeArray(piece, pieces));

  const auto unsafe = brevado::GetUnsafeRecipients(pieces, list);
  Require(unsafe.size() <= pieces.size());
  // Their results are ignored; these calls only have to return without aborting.
  brevado::HasMessengerRecipient(pieces);
  for (const auto& piece : pieces) brevado::ExtractDomain(piece);

  // An odd trailing byte is left out; the round trip must give back every 16-bit unit of the
  // input.
  std::u16string wide(size / 2, u'\0');
  std::memcpy(wide.data(), data, wide.size() * 2);
  Require(brevado::Utf16FromUtf8(brevado::Utf8FromUtf16(wide)) == wide);
  // The reverse conversion of the raw text is not compared, only required to return.
  brevado::Utf8FromUtf16(brevado::Utf16FromUtf8(text));
  return 0;
}
