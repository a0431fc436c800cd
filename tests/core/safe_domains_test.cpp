/*
 * Tests the recipient checks. ExtractDomain takes what follows the first @, or the trimmed text
 * when there is none. GetUnsafeRecipients returns the addresses whose lower-cased domain is not
 * exactly a line of the list. HasMessengerRecipient compares lower-cased domains with
 * MessengerDomain exactly.
 */
#include "core/safe_domains.h"

#include <gtest/gtest.h>

#include "core/constants.h"

namespace brevado {
namespace {

// Trimming applies only without an @; after the @ the case and trailing blanks are kept, and later
// @ signs stay in the domain.
TEST(ExtractDomain, TakesEverythingAfterTheFirstAt) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"jan@Zorg.EXAMPLE", "Zorg.EXAMPLE"}, {"jan@zorg.example ", "zorg.example "}, {"jan@", ""},
      {"jan@a@b.example", "a@b.example"},   {"  zorg.example\t", "zorg.example"},   {"", ""},
  };
  for (const auto& [address, domain] : cases) EXPECT_EQ(ExtractDomain(address), domain) << address;
}

class GetUnsafeRecipientsTest : public ::testing::Test {
 protected:
  // Every entry, the last included, ends in CR LF, so the first, middle and last lines are all
  // tried.
  static constexpr std::string_view List = "alpha.example\r\nbeta.example\r\ngamma.example\r\n";

  static bool IsSafe(const std::string& address) {
    return GetUnsafeRecipients({address}, List).empty();
  }
};

TEST_F(GetUnsafeRecipientsTest, TheDomainMustBeAWholeLineOfTheList) {
  const std::pair<std::string, bool> cases[] = {
      {"a@beta.example", true},
      {"a@BETA.Example", true},   // lower-cased before the comparison
      {"a@alpha.example", true},  // the first line counts like any other
      {"a@gamma.example", true},  // and the last
      {"gamma.example", true},    // no "@": the trimmed text is the domain
      {"a@beta.exam", false},     // a line does not count for what it begins with
      {"a@bet", false},
      {"a@alpha.example.test", false},
      {"a@", false},               // the empty domain is on no list
      {"a@beta.example ", false},  // a blank after the domain stays part of it
      {"a@beta.example\r", false},
      {"a@beta.example\ngamma.example", false},
  };
  for (const auto& [address, safe] : cases) EXPECT_EQ(IsSafe(address), safe) << address;
}

// CR, LF and CR LF each end an entry. Trailing spaces and tabs are trimmed from an entry but
// leading ones are not. Blank lines never match, not even the empty domain, so a list of only line
// ends still makes the address unsafe.
TEST(GetUnsafeRecipients, EveryLineEndEndsAnEntryAndTrailingBlanksDoNotCount) {
  const std::pair<std::string_view, bool> lists[] = {
      {"zorg.example", true},
      {"zorg.example\n", true},
      {"zorg.example\r\n", true},
      {"x\rzorg.example\ry", true},  // a carriage return alone ends a line too
      {"x\r\n\r\nzorg.example \t \r\n", true},
      {"x\n zorg.example\n", false},  // leading blanks stay part of the entry
      {"x\nzorg.example.nl\n", false},
      {"x\nzorg\n", false},
      {"\n\r\n", false},
  };
  for (const auto& [list, safe] : lists) {
    EXPECT_EQ(GetUnsafeRecipients({"a@zorg.example"}, list).empty(), safe) << list;
  }
  EXPECT_FALSE(GetUnsafeRecipients({"a@"}, "\n\r\n").empty());
}

// The result is the input less its safe addresses, with the original case, order and repeats.
TEST_F(GetUnsafeRecipientsTest, KeepsOrderAndDuplicatesUnchanged) {
  const TExplodeArray addresses = {"X@Other.example", "a@beta.example", "y@other.example",
                                   "X@Other.example"};
  EXPECT_EQ(GetUnsafeRecipients(addresses, List),
            (TExplodeArray{"X@Other.example", "y@other.example", "X@Other.example"}));
}

// An entirely empty list flags no one, unlike a list that merely lacks the domain.
TEST_F(GetUnsafeRecipientsTest, EmptyListMakesNothingUnsafe) {
  EXPECT_TRUE(GetUnsafeRecipients({"a@elders.example"}, "").empty());
  EXPECT_TRUE(GetUnsafeRecipients({}, List).empty());
}

// The domain is lower-cased but list entries are not, so a capital in an entry rules out any match
// with letters, while an entry of digits only is unaffected.
TEST_F(GetUnsafeRecipientsTest, CapitalisedListEntryNeverMatchesALetter) {
  EXPECT_FALSE(GetUnsafeRecipients({"a@zorg.example"}, "x\nZorg.example\n").empty());
  EXPECT_TRUE(GetUnsafeRecipients({"a@123"}, "x\n123\n").empty());
}

// The messenger domain gets no pass of its own; it is safe only when listed.
TEST_F(GetUnsafeRecipientsTest, MessengerDomainCountsOnlyWhenListed) {
  const std::string messenger = "a@" + std::string(MessengerDomain);
  EXPECT_FALSE(GetUnsafeRecipients({messenger}, List).empty());
  EXPECT_TRUE(
      GetUnsafeRecipients({messenger}, std::string(List) + std::string(MessengerDomain)).empty());
}

// Upper-casing the constant checks that the domain is lower-cased before comparison; a trailing
// blank or a subdomain does not match.
TEST(HasMessengerRecipient, ComparesTheLowerCasedDomain) {
  const std::string domain(MessengerDomain);
  std::string upper = domain;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(HasMessengerRecipient({"a@zorg.example", "b@" + upper}));
  EXPECT_FALSE(HasMessengerRecipient({"b@" + domain + " "}));
  EXPECT_FALSE(HasMessengerRecipient({"b@sub." + domain}));
  EXPECT_FALSE(HasMessengerRecipient({}));
}

}  // namespace
}  // namespace brevado
