#include "core/privacy_check.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <charconv>
#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "core/utf16.h"

namespace brevado {

namespace {

constexpr std::string_view ElevenProofCandidate = "\\d{9}";

struct Pcre2Free {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
  void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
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

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xE000; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

// The engine in UTF mode refuses ill-formed UTF-8, and our strings may hold lone UTF-16
// surrogates from Windows or stray bytes from a file. Windows itself turns a lone surrogate
// into U+FFFD when it converts UTF-16 to UTF-8; so does this, and every stray byte, which
// became U+FFFD already on its way into UTF-16, does the same.
std::string WellFormedUtf8(std::string_view text) {
  std::u16string wide = Utf16FromUtf8(text);
  for (std::size_t at = 0; at < wide.size(); ++at) {
    if (!IsSurrogate(wide[at])) continue;
    const bool paired = IsHighSurrogate(wide[at]) && at + 1 < wide.size() &&
                        IsSurrogate(wide[at + 1]) && !IsHighSurrogate(wide[at + 1]);
    if (paired) {
      ++at;
    } else {
      wide[at] = u'\uFFFD';
    }
  }
  return Utf8FromUtf16(wide);
}

PCRE2_SPTR Bytes(std::string_view text) {
  // The engine wants a pointer even for the empty text.
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// A pattern compiled in UTF-8 mode, caseless, with any newline convention.
class Regex {
 public:
  explicit Regex(std::string_view pattern)
      : code_(Compile(pattern)), match_data_(Allocated(pcre2_match_data_create(1, nullptr))) {
    // Where the engine has no JIT for this machine or pattern it interprets the pattern.
    pcre2_jit_compile(code_.get(), PCRE2_JIT_COMPLETE);
  }

  // Calls on_match with the text of each match, left to right: every search starts where
  // the last match ended and accepts no empty match. The first search that finds nothing or
  // fails ends the collection.
  template <typename OnMatch>
  void ForEachMatch(std::string_view text, OnMatch on_match) {
    std::string repaired;
    std::string_view subject = text;
    // Only the first search checks that the subject is well-formed: checking the whole
    // subject at every search would make a long text quadratic.
    int result = Search(subject, 0, 0);
    if (IsUtf8Error(result)) {
      repaired = WellFormedUtf8(text);
      subject = repaired;
      result = Search(subject, 0, PCRE2_NO_UTF_CHECK);
    }
    // A result of 0 is a match whose groups found no room; only the whole match is wanted.
    while (result >= 0) {
      const PCRE2_SIZE* match = pcre2_get_ovector_pointer(match_data_.get());
      const std::size_t end = match[1];
      on_match(subject.substr(match[0], end - match[0]));
      // Only \C ends a match inside a character, and no search may start there.
      if (end < subject.size() && IsContinuationByte(subject[end])) return;
      result = Search(subject, end, PCRE2_NO_UTF_CHECK);
    }
  }

 private:
  static Pcre2Ptr<pcre2_code> Compile(std::string_view pattern) {
    if (pattern.empty()) throw RegexError("A regular expression specified in RegEx is required");
    const auto context = Allocated(pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);
    auto compile = [&context](std::string_view source, int& error, PCRE2_SIZE& offset) {
      return pcre2_compile(Bytes(source), source.size(), PCRE2_CASELESS | PCRE2_UTF, &error,
                           &offset, context.get());
    };
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = compile(pattern, error, offset);
    if (code == nullptr && IsUtf8Error(error)) {
      code = compile(WellFormedUtf8(pattern), error, offset);
    }
    if (code == nullptr) throw RegexError(CompileErrorMessage(error, offset));
    return Pcre2Ptr<pcre2_code>(code);
  }

  static std::string CompileErrorMessage(int error, PCRE2_SIZE offset) {
    PCRE2_UCHAR description[256];
    pcre2_get_error_message(error, description, sizeof description);
    return "Error in regular expression at offset " + std::to_string(offset) + ": " +
           reinterpret_cast<const char*>(description);
  }

  int Search(std::string_view subject, std::size_t start, std::uint32_t options) {
    options |= PCRE2_NOTEMPTY;
    int result = pcre2_match(code_.get(), Bytes(subject), subject.size(), start, options,
                             match_data_.get(), nullptr);
    // The JIT's stack is small and fixed; the interpreter searches on in the heap, so the
    // outcome stays the same whether the JIT is there or not.
    if (result == PCRE2_ERROR_JIT_STACKLIMIT) {
      result = pcre2_match(code_.get(), Bytes(subject), subject.size(), start,
                           options | PCRE2_NO_JIT, match_data_.get(), nullptr);
    }
    return result;
  }

  Pcre2Ptr<pcre2_code> code_;
  Pcre2Ptr<pcre2_match_data> match_data_;
};

std::int32_t CountMatches(std::string_view text, std::string_view pattern) {
  std::int32_t count = 0;
  Regex(pattern).ForEachMatch(text, [&count](std::string_view) { ++count; });
  return count;
}

}  // namespace

std::int32_t CountPrivacyHits(std::string_view text, std::string_view pattern) {
  const std::int32_t keyword_hits = CountMatches(text, pattern);
  return keyword_hits + CountElevenProofNumbers(text);
}

std::int32_t CountElevenProofNumbers(std::string_view text) {
  std::int32_t count = 0;
  Regex(ElevenProofCandidate).ForEachMatch(text, [&count](std::string_view digits) {
    std::uint32_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (IsElevenProof(number)) ++count;
  });
  return count;
}

bool IsElevenProof(std::uint32_t number) {
  const std::uint32_t last = number % 10;
  std::uint64_t sum = 0;
  std::uint64_t weight = 2;
  for (std::uint32_t rest = number / 10; rest > 0; rest /= 10) sum += (rest % 10) * weight++;
  return last == sum % 11;
}

}  // namespace brevado
