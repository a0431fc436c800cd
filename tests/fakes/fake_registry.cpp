/*
 * Implements the in-memory registry's keys and the helpers that fill a hive. Values are stored
 * under the lower-cased name, with the byte size the real registry would report. Each opened key
 * reads from one hive and writes to another hive or to none: the machine key only reads, and the
 * user key reads and writes the same hive unless that hive refuses access.
 */
#include "tests/fakes/fake_registry.h"

#include "core/text.h"
#include "core/utf16.h"

namespace brevado::testing {

namespace {

// Holds raw pointers into a FakeRegistry's hives, so a key must not outlive the registry that
// opened it.
class FakeKey final : public RegistryKey {
 public:
  // A key that could not be opened reads nothing; a read-only key writes nothing.
  FakeKey(const FakeRegistry::Hive* readable, FakeRegistry::Hive* writable)
      : hive_(readable), writable_(writable) {}

  std::optional<RegistryValue> Query(std::string_view name) const override {
    if (!hive_) return std::nullopt;
    // Lower-casing the name matches how the Put helpers store values, so "Name" and "NAME" find
    // the same value.
    const auto found = hive_->values.find(LowerAscii(name));
    if (found == hive_->values.end()) return std::nullopt;
    RegistryValue value = found->second;
    // Cuts the text at its first zero, as a real read would; with no zero, find gives npos and
    // substr keeps everything. Stored "ab\0cd" reads as "ab", while the stored size stays
    // unchanged.
    value.text = value.text.substr(0, value.text.find('\0'));
    return value;
  }

  bool SetString(std::string_view name, std::string_view text) override {
    if (!writable_) return false;
    FakeRegistry::PutString(*writable_, name, text);
    return true;
  }

  bool SetDword(std::string_view name, std::int32_t number) override {
    if (!writable_) return false;
    FakeRegistry::PutDword(*writable_, name, number);
    return true;
  }

 private:
  const FakeRegistry::Hive* hive_;
  FakeRegistry::Hive* writable_;
};

}  // namespace

std::unique_ptr<RegistryKey> FakeRegistry::OpenMachineSettings() const {
  // No writable hive is given, so every write to machine settings returns false.
  return std::make_unique<FakeKey>(&machine, nullptr);
}

std::unique_ptr<RegistryKey> FakeRegistry::OpenUserSettings() {
  // Refused access gives a key that neither reads nor writes, like a key that could not be opened.
  if (user.refuses_access) return std::make_unique<FakeKey>(nullptr, nullptr);
  return std::make_unique<FakeKey>(&user, &user);
}

void FakeRegistry::PutString(Hive& hive, std::string_view name, std::string_view text,
                             RegistryValueType type) {
  // Counts UTF-16 code units plus the terminating zero, at two bytes each: "abc" is 3 + 1 = 4
  // units, so its size is 8.
  const auto units = Utf16FromUtf8(text).size() + 1;
  hive.values[LowerAscii(name)] = {type, static_cast<std::uint32_t>(units * 2), std::string(text),
                                   0};
}

void FakeRegistry::PutDword(Hive& hive, std::string_view name, std::int32_t number) {
  // A DWORD is four bytes and keeps its text empty.
  hive.values[LowerAscii(name)] = {RegistryValueType::Dword, 4, {}, number};
}

void FakeRegistry::PutOther(Hive& hive, std::string_view name, std::uint32_t size) {
  hive.values[LowerAscii(name)] = {RegistryValueType::Other, size, {}, 0};
}

}  // namespace brevado::testing
