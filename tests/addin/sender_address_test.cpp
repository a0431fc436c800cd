/*
 * Tests how GetSenderAddress picks a mail's sender over the fake Outlook. When the sending
 * account's name holds an '@', it is returned unchanged and the accounts are never read. Otherwise
 * the first account's SMTP address is used, but only when it holds an '@'. A failing call or a
 * null object on the way to the name leads to that fallback. A failure anywhere along the session,
 * accounts and first-account chain yields an empty string.
 */
#include "addin/sender_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/fakes/fake_outlook.h"

namespace brevado {
namespace {

using testing::FakeAccount;
using testing::FakeAccounts;
using testing::FakeMailItem;
using testing::FakeNameSpace;
using testing::FakeOutlook;

// Key under which SenderMail stores the account name in the fake property accessor; these tests
// expect GetSenderAddress to read the name from it.
constexpr char AccountNameProperty[] =
    "http://schemas.microsoft.com/mapi/id/{00062008-0000-0000-C000-000000000046}/8580001F";

// A mail whose sending account's name is account_name (nullopt: the property is missing), in a
// profile whose accounts have the given SMTP addresses.
struct SenderMail {
  SenderMail(const std::optional<std::string>& account_name,
             const std::vector<std::string>& account_addresses) {
    // With nullopt the property is left out, and reading it behaves like a missing value.
    if (account_name) mail->property_accessor->properties[AccountNameProperty] = *account_name;
    mail->session = outlook.Make<FakeNameSpace>("Session");
    mail->session->accounts = outlook.Make<FakeAccounts>("Accounts");
    auto& accounts = mail->session->accounts->accounts;
    for (const std::string& address : account_addresses) {
      // Accounts are named Account1, Account2 and so on, matching the call names used in the
      // failure cases.
      accounts.push_back(
          outlook.Make<FakeAccount>("Account" + std::to_string(accounts.size() + 1)));
      accounts.back()->smtp_address = address;
    }
  }

  FakeOutlook outlook;
  // Declared after outlook because its initializer uses outlook, and members are built in
  // declaration order.
  std::shared_ptr<FakeMailItem> mail = outlook.Mail("Mail");
};

TEST(GetSenderAddress, TakesTheAccountNameWhenItIsAnAddressElseTheFirstAccount) {
  struct Case {
    std::optional<std::string> account_name;
    std::vector<std::string> accounts;
    std::string sender;
  };
  // "@" alone counts as an address. A first account of "first" or "" yields "" rather than moving
  // on to the second account.
  const Case cases[] = {
      {" Jan@Zorg.EXAMPLE", {"first@zorg.example"}, " Jan@Zorg.EXAMPLE"},
      {"@", {}, "@"},
      {"Jan Jansen", {"First@zorg.example", "second@zorg.example"}, "First@zorg.example"},
      {"", {"first@zorg.example"}, "first@zorg.example"},
      {std::nullopt, {"first@zorg.example"}, "first@zorg.example"},
      {std::nullopt, {}, ""},
      {"Jan Jansen", {"first", "second@zorg.example"}, ""},
      {"Jan Jansen", {"", "second@zorg.example"}, ""},
  };
  for (const Case& c : cases) {
    SenderMail sender(c.account_name, c.accounts);
    EXPECT_EQ(GetSenderAddress(sender.mail), c.sender) << c.account_name.value_or("(missing)");
  }
}

TEST(GetSenderAddress, AccountsAreNotReadWhenTheAccountNameIsAnAddress) {
  SenderMail sender("jan@zorg.example", {"first@zorg.example"});
  EXPECT_EQ(GetSenderAddress(sender.mail), "jan@zorg.example");
  // Mail.Session never appears in the recorded calls, so the account chain is skipped entirely.
  EXPECT_FALSE(sender.outlook.script->Called("Mail.Session"));
}

TEST(GetSenderAddress, FailingCallsGiveWayToTheFirstAccountOrToNoAddress) {
  struct Case {
    std::string failing_call;
    std::string sender;
  };
  // A failure while reading the property falls back to the first account; a failure anywhere in
  // the account chain leaves no address.
  const Case cases[] = {
      {"Mail.PropertyAccessor", "first@zorg.example"},
      {"Mail.PropertyAccessor.GetProperty", "first@zorg.example"},
      {"Mail.Session", ""},
      {"Session.Accounts", ""},
      {"Accounts.Count", ""},
      {"Accounts.Item(1)", ""},
      {"Account1.SmtpAddress", ""},
  };
  for (const Case& c : cases) {
    SenderMail sender("Jan Jansen", {"first@zorg.example"});
    sender.outlook.script->Fail(c.failing_call);
    EXPECT_EQ(GetSenderAddress(sender.mail), c.sender) << c.failing_call;
  }
}

TEST(GetSenderAddress, MissingObjectsCountAsFailures) {
  // A null mail gives an empty address; the null objects below act like the matching failing
  // calls.
  EXPECT_EQ(GetSenderAddress(nullptr), "");

  SenderMail no_accessor("jan@zorg.example", {"first@zorg.example"});
  no_accessor.mail->property_accessor = nullptr;
  EXPECT_EQ(GetSenderAddress(no_accessor.mail), "first@zorg.example");

  SenderMail no_session("Jan Jansen", {"first@zorg.example"});
  no_session.mail->session = nullptr;
  EXPECT_EQ(GetSenderAddress(no_session.mail), "");

  SenderMail no_accounts("Jan Jansen", {"first@zorg.example"});
  no_accounts.mail->session->accounts = nullptr;
  EXPECT_EQ(GetSenderAddress(no_accounts.mail), "");

  SenderMail no_account("Jan Jansen", {"first@zorg.example"});
  no_account.mail->session->accounts->accounts[0] = nullptr;
  EXPECT_EQ(GetSenderAddress(no_account.mail), "");
}

}  // namespace
}  // namespace brevado
