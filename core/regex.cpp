#include "core/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstddef>
#include <new>
#include <string>

#include "core/utf16.h"
#include "core/utf8.h"

namespace brevado {

namespace {

struct Pcre2Free {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
  void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
  void operator()(pcre2_match_data* match_data) const { pcre2_match_data_free(match_data); }
};
template <typename T>
using Pcre2Ptr = std::unique_ptr<T, Pcre2Free>;

template <typename T>
Pcre2Ptr<T> Allocated(T* object) {
  if (object == nullptr) throw std::bad_alloc();
  return Pcre2Ptr<T>(object);
}

bool IsUtf8Error(int result) {
  return result <= PCRE2_ERROR_UTF8_ERR1 && result >= PCRE2_ERROR_UTF8_ERR21;
}

std::string EngineMessage(int error) {
  PCRE2_UCHAR description[256];
  pcre2_get_error_message(error, description, sizeof description);
  return reinterpret_cast<const char*>(description);
}

PCRE2_SPTR Bytes(std::string_view text) {
  // The engine wants a pointer even for the empty text.
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

Pcre2Ptr<pcre2_code> Compile(std::string_view pattern) {
  if (pattern.empty()) throw RegexError("A regular expression specified in RegEx is required");
  const auto context = Allocated(pcre2_compile_context_create(nullptr));
  pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);
  auto compile = [&context](std::string_view source, int& error, PCRE2_SIZE& offset) {
    return pcre2_compile(Bytes(source), source.size(), PCRE2_CASELESS | PCRE2_UTF, &error, &offset,
                         context.get());
  };
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = compile(pattern, error, offset);
  if (code == nullptr && IsUtf8Error(error)) {
    code = compile(WellFormedUtf8(pattern), error, offset);
  }
  if (code == nullptr) {
    throw RegexError("Error in regular expression at offset " + std::to_string(offset) + ": " +
                     EngineMessage(error));
  }
  return Pcre2Ptr<pcre2_code>(code);
}

}  // namespace

struct Regex::Engine {
  Pcre2Ptr<pcre2_code> code;
  Pcre2Ptr<pcre2_match_context> limits = Allocated(pcre2_match_context_create(nullptr));
  Pcre2Ptr<pcre2_match_data> match_data = Allocated(pcre2_match_data_create(1, nullptr));

  int Search(std::string_view subject, std::size_t start, std::uint32_t options) {
    options |= PCRE2_NOTEMPTY;
    int result = pcre2_match(code.get(), Bytes(subject), subject.size(), start, options,
                             match_data.get(), limits.get());
    // The JIT's stack is small and fixed; the interpreter searches on in the heap, so the
    // outcome stays the same whether the JIT is there or not.
    if (result == PCRE2_ERROR_JIT_STACKLIMIT) {
      result = pcre2_match(code.get(), Bytes(subject), subject.size(), start,
                           options | PCRE2_NO_JIT, match_data.get(), limits.get());
    }
    return result;
  }
};

Regex::Regex(std::string_view pattern, Jit jit) : engine_(new Engine{Compile(pattern)}) {
  pcre2_set_heap_limit(engine_->limits.get(), RegexHeapLimitKiB);
  // Where the engine has no JIT for this machine or pattern it interprets the pattern.
  if (jit == Jit::Yes) pcre2_jit_compile(engine_->code.get(), PCRE2_JIT_COMPLETE);
}

Regex::~Regex() = default;

void Regex::ForEachMatch(std::string_view text,
                         const std::function<void(std::string_view)>& on_match) {
  std::string repaired;
  std::string_view subject = text;
  // Only the first search checks that the subject is well-formed: checking the whole subject
  // at every search would make a long text quadratic.
  int result = engine_->Search(subject, 0, 0);
  if (IsUtf8Error(result)) {
    repaired = WellFormedUtf8(text);
    subject = repaired;
    result = engine_->Search(subject, 0, PCRE2_NO_UTF_CHECK);
  }
  // A result of 0 is a match whose groups found no room; only the whole match is wanted.
  while (result >= 0) {
    const PCRE2_SIZE* match = pcre2_get_ovector_pointer(engine_->match_data.get());
    const std::size_t end = match[1];
    on_match(subject.substr(match[0], end - match[0]));
    // Only \C ends a match inside a character. A search from there is one the engine does not
    // define without its check of the subject, and refuses with it: the rest of the text cannot
    // be searched.
    if (end < subject.size() && IsContinuationByte(subject[end])) {
      result = PCRE2_ERROR_BADUTFOFFSET;
      break;
    }
    result = engine_->Search(subject, end, PCRE2_NO_UTF_CHECK);
  }
  // A search the engine gave up on (a match limit, the heap bound) has not looked at the rest
  // of the text: what it would have found there is unknown, so nothing is counted.
  if (result != PCRE2_ERROR_NOMATCH) {
    throw RegexError("Error matching regular expression: " + EngineMessage(result));
  }
}

std::bitset<256> Regex::FirstBytes() const {
  const std::uint8_t* bitmap = nullptr;
  pcre2_pattern_info(engine_->code.get(), PCRE2_INFO_FIRSTBITMAP, &bitmap);
  std::bitset<256> bytes;
  for (std::size_t byte = 0; byte < bytes.size(); ++byte) {
    bytes[byte] = bitmap == nullptr || (bitmap[byte / 8] >> (byte % 8) & 1) != 0;
  }
  return bytes;
}

std::int32_t CountRegexMatches(std::string_view text, std::string_view pattern) {
  std::int32_t count = 0;
  Regex(pattern).ForEachMatch(text, [&count](std::string_view) { ++count; });
  return count;
}

}  // namespace brevado
