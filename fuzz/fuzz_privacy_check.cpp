// The content check on any keyword pattern and any text: a count, or the regular-expression
// error for a pattern that does not compile.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/privacy_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string pattern = input.ConsumeRandomLengthString(256);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::int32_t numbers = brevado::CountElevenProofNumbers(text);
  if (numbers < 0 || static_cast<std::size_t>(numbers) > text.size() / 9) std::abort();
  try {
    if (brevado::CountPrivacyHits(text, pattern) < numbers) std::abort();
  } catch (const brevado::RegexError&) {
  }
  return 0;
}
