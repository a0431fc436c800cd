#include "core/safe_domains.h"

#include <gtest/gtest.h>

#include "core/constants.h"

namespace brevado {
namespace {

TEST(ExtractDomain, TakesEverythingAfterTheFirstAt) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"jan@Zorg.EXAMPLE", "Zorg.EXAMPLE"}, {"jan@zorg.example ", "zorg.example "}, {"jan@", ""},
      {"jan@a@b.example", "a@b.example"},   {"  zorg.example\t", "zorg.example"},   {"", ""},
  };
  for (const auto& [address, domain] : cases) EXPECT_EQ(ExtractDomain(address), domain) << address;
}

class GetUnsafeRecipientsTest : public ::testing::Test {
 protected:
  static constexpr std::string_view List = "alpha.example\r\nbeta.example\r\ngamma.example\r\n";

  static bool IsSafe(const std::string& address) {
    return GetUnsafeRecipients({address}, List).empty();
  }
};

TEST_F(GetUnsafeRecipientsTest, LooksForTheDomainAfterALineFeed) {
  EXPECT_TRUE(IsSafe("a@beta.example"));
  EXPECT_TRUE(IsSafe("a@BETA.Example"));    // lower-cased before the search
  EXPECT_FALSE(IsSafe("a@alpha.example"));  // no line feed before the first line
  EXPECT_TRUE(IsSafe("a@beta.exam"));       // a line counts for every prefix
  EXPECT_TRUE(IsSafe("a@bet"));
  EXPECT_FALSE(IsSafe("a@beta.example.test"));
  EXPECT_TRUE(IsSafe("a@"));  // the empty domain follows any line feed
  EXPECT_FALSE(IsSafe("a@beta.example "));
  EXPECT_TRUE(IsSafe("gamma.example"));  // no "@": the trimmed text is the domain
}

TEST_F(GetUnsafeRecipientsTest, KeepsOrderAndDuplicatesUnchanged) {
  const TExplodeArray addresses = {"X@Other.example", "a@beta.example", "y@other.example",
                                   "X@Other.example"};
  EXPECT_EQ(GetUnsafeRecipients(addresses, List),
            (TExplodeArray{"X@Other.example", "y@other.example", "X@Other.example"}));
}

TEST_F(GetUnsafeRecipientsTest, EmptyListMakesNothingUnsafe) {
  EXPECT_TRUE(GetUnsafeRecipients({"a@elders.example"}, "").empty());
  EXPECT_TRUE(GetUnsafeRecipients({}, List).empty());
}

TEST_F(GetUnsafeRecipientsTest, CapitalisedListEntryNeverMatchesALetter) {
  EXPECT_FALSE(GetUnsafeRecipients({"a@zorg.example"}, "x\nZorg.example\n").empty());
  EXPECT_TRUE(GetUnsafeRecipients({"a@123"}, "x\n123\n").empty());
}

TEST_F(GetUnsafeRecipientsTest, MessengerDomainCountsOnlyWhenListed) {
  const std::string messenger = "a@" + std::string(MessengerDomain);
  EXPECT_FALSE(GetUnsafeRecipients({messenger}, List).empty());
  EXPECT_TRUE(
      GetUnsafeRecipients({messenger}, std::string(List) + std::string(MessengerDomain)).empty());
}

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
