// The content check on any keyword pattern and any text, held against the engine called
// directly with the same settings: the same count, or RegexError wherever the engine reports a
// fault (a pattern that does not compile, a search that it could not finish). A fault that
// ends up counted as a number of hits fails.
#include <fuzzer/FuzzedDataProvider.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/privacy_check.h"
#include "core/utf16.h"

namespace {

// The engine's own count, searching as the add-in does: the JIT where it can, the interpreter
// under the same heap bound where the JIT's stack runs out, the text made well-formed first.
// Nothing when the engine reports a fault. Every search has the engine check the subject, so it
// refuses a search from inside a character, where a match of \C can end.
std::optional<std::int32_t> EngineCount(const std::string& raw_pattern,
                                        const std::string& raw_text) {
  if (raw_pattern.empty()) return std::nullopt;
  const std::string pattern = brevado::WellFormedUtf8(raw_pattern);
  const std::string text = brevado::WellFormedUtf8(raw_text);
  const auto subject = reinterpret_cast<PCRE2_SPTR>(text.c_str());

  pcre2_compile_context* compile_context = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(compile_context, PCRE2_NEWLINE_ANY);
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), pattern.size(),
                                   PCRE2_CASELESS | PCRE2_UTF, &error, &offset, compile_context);
  pcre2_compile_context_free(compile_context);
  if (code == nullptr) return std::nullopt;
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  pcre2_match_context* limits = pcre2_match_context_create(nullptr);
  pcre2_set_heap_limit(limits, brevado::RegexHeapLimitKiB);
  pcre2_match_data* match = pcre2_match_data_create(1, nullptr);

  std::optional<std::int32_t> count = 0;
  for (std::size_t start = 0;;) {
    int result = pcre2_match(code, subject, text.size(), start, PCRE2_NOTEMPTY, match, limits);
    if (result == PCRE2_ERROR_JIT_STACKLIMIT) {
      result = pcre2_match(code, subject, text.size(), start, PCRE2_NOTEMPTY | PCRE2_NO_JIT, match,
                           limits);
    }
    if (result < 0) {
      if (result != PCRE2_ERROR_NOMATCH) count.reset();
      break;
    }
    ++*count;
    start = pcre2_get_ovector_pointer(match)[1];
  }
  pcre2_match_data_free(match);
  pcre2_match_context_free(limits);
  pcre2_code_free(code);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string pattern = input.ConsumeRandomLengthString(256);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::int32_t numbers = brevado::CountElevenProofNumbers(text);
  if (numbers < 0 || static_cast<std::size_t>(numbers) > text.size() / 9) std::abort();
  const std::optional<std::int32_t> expected = EngineCount(pattern, text);
  try {
    const std::int32_t hits = brevado::CountPrivacyHits(text, pattern);
    if (!expected || hits != *expected + numbers) std::abort();
  } catch (const brevado::RegexError&) {
    if (expected) std::abort();
  }
  return 0;
}
