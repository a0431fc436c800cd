#include "addin/recipient_collection.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fakes/fake_outlook.h"

namespace brevado {
namespace {

using testing::FakeAddressEntries;
using testing::FakeAddressEntry;
using testing::FakeExchangeUser;
using testing::FakeOutlook;
using testing::FakeRecipient;
using testing::FakeRecipients;
using EntryPtr = std::shared_ptr<FakeAddressEntry>;

constexpr std::int32_t Outlook2016 = 16;

// Builds an item's recipients over the fake Outlook. Each entry's display name is its name.
class AddressBook {
 public:
  AddressBook() = default;
  AddressBook(const AddressBook&) = delete;
  AddressBook& operator=(const AddressBook&) = delete;
  // Lists may hold themselves; emptying them frees such rings.
  ~AddressBook() {
    for (const auto& list : lists_) list->entries.clear();
  }

  EntryPtr Smtp(const std::string& name, const std::string& address) {
    return outlook_.SmtpEntry(name, address);
  }

  EntryPtr Entry(const std::string& name, const std::string& type) {
    auto entry = outlook_.Make<FakeAddressEntry>(name);
    entry->type = type;
    entry->display_name = name;
    return entry;
  }

  EntryPtr List(const std::string& name, const std::vector<EntryPtr>& members,
                const std::string& type = "MAPIPDL") {
    auto list = Entry(name, type);
    list->members = outlook_.Make<FakeAddressEntries>(name + ".Members");
    list->members->entries = members;
    lists_.push_back(list->members);
    return list;
  }

  std::shared_ptr<FakeExchangeUser> User(const std::string& name,
                                         const std::string& primary_address) {
    auto user = outlook_.Make<FakeExchangeUser>(name);
    user->primary_smtp_address = primary_address;
    return user;
  }

  // An Exchange entry without members; without a primary address Outlook gives no user.
  EntryPtr Exchange(const std::string& name, std::optional<std::string> primary_address) {
    auto entry = List(name, {}, "EX");
    if (primary_address) entry->exchange_user = User(name + ".User", *primary_address);
    return entry;
  }

  // A recipient named R1, R2, ... whose address is its entry's.
  void Recipient(const EntryPtr& entry) {
    auto recipient =
        outlook_.Make<FakeRecipient>("R" + std::to_string(recipients_->recipients.size() + 1));
    recipient->entry = entry;
    recipient->address = entry->address;
    recipients_->recipients.push_back(recipient);
  }

  void Fail(const std::string& call) { outlook_.script->Fail(call); }
  const std::vector<std::string>& Calls() const { return outlook_.script->Calls(); }
  bool Called(const std::string& call) const { return outlook_.script->Called(call); }
  std::ptrdiff_t Times(const std::string& call) const {
    return std::count(Calls().begin(), Calls().end(), call);
  }

  void Collect(std::int32_t host_major_version = Outlook2016) {
    CollectRecipients(recipients_, host_major_version, all, unresolved);
  }

  TExplodeArray all;
  std::string unresolved;

 private:
  FakeOutlook outlook_;
  std::vector<std::shared_ptr<FakeAddressEntries>> lists_;
  std::shared_ptr<FakeRecipients> recipients_ = outlook_.Make<FakeRecipients>("Recipients");
};

TEST(CollectRecipients, NoRecipientsLeaveBothResultsEmpty) {
  TExplodeArray all = {"old@zorg.example"};
  std::string unresolved = "Old";
  CollectRecipients(nullptr, Outlook2016, all, unresolved);
  EXPECT_TRUE(all.empty());
  EXPECT_TRUE(unresolved.empty());

  AddressBook book;
  book.all = {"old@zorg.example"};
  book.unresolved = "Old";
  book.Collect();
  EXPECT_TRUE(book.all.empty());
  EXPECT_TRUE(book.unresolved.empty());
  EXPECT_EQ(book.Calls(), (std::vector<std::string>{"Recipients.Count"}));
}

TEST(CollectRecipients, KeepsEachAddressOnceWhereFirstMet) {
  AddressBook book;
  book.Recipient(book.List(
      "Team", {book.Smtp("B", "b@zorg.example"), book.Smtp("CapitalA", "A@zorg.example")}));
  book.Recipient(book.Smtp("A", "a@zorg.example"));
  book.Recipient(book.Smtp("B2", "b@zorg.example"));
  book.Recipient(
      book.List("Staff", {book.Smtp("A2", "a@zorg.example"), book.Smtp("C", "c@zorg.example"),
                          book.Smtp("CapitalB", "B@zorg.example")}));
  book.Collect();
  EXPECT_EQ(book.all, (TExplodeArray{"b@zorg.example", "A@zorg.example", "a@zorg.example",
                                     "c@zorg.example", "B@zorg.example"}));
  EXPECT_TRUE(book.unresolved.empty());
}

TEST(CollectRecipients, SkipsEmptyAddressesAndTypesThatDifferInCaseOrBlanks) {
  AddressBook book;
  book.Recipient(book.Smtp("Empty", ""));
  for (const char* type : {"smtp", "SMTP ", "Ex", "mapipdl", "X400"}) {
    auto entry =
        book.List(type, {book.Smtp(std::string(type) + ".Member", "m@zorg.example")}, type);
    entry->address = "skipped@zorg.example";
    book.Recipient(entry);
  }
  book.Recipient(book.List("Odd", {book.Entry("Lower", "smtp"), book.Entry("Other", "X400"),
                                   book.Smtp("Kept", "kept@zorg.example")}));
  book.Collect();
  EXPECT_EQ(book.all, (TExplodeArray{"kept@zorg.example"}));
  EXPECT_TRUE(book.unresolved.empty());
  for (const char* call : {"R2.Address", "smtp.Members", "Ex.Members", "Ex.GetExchangeUser",
                           "mapipdl.Members", "Lower.Address", "Other.Members"}) {
    EXPECT_FALSE(book.Called(call)) << call;
  }
}

TEST(CollectRecipients, ReadsExchangeEntriesFromOutlook2010On) {
  struct Case {
    std::int32_t version;
    TExplodeArray all;
    std::string unresolved;
  };
  const Case cases[] = {
      {13, {"p@zorg.example"}, ""},
      {14, {"u@zorg.example", "m@zorg.example", "p@zorg.example"}, "Gone"},
  };
  for (const Case& c : cases) {
    AddressBook book;
    book.Recipient(book.Exchange("User", "u@zorg.example"));
    book.Recipient(book.Exchange("Gone", std::nullopt));
    book.Recipient(book.List(
        "Personal", {book.Exchange("Member", "m@zorg.example"), book.Smtp("P", "p@zorg.example")}));
    book.Collect(c.version);
    EXPECT_EQ(book.all, c.all) << c.version;
    EXPECT_EQ(book.unresolved, c.unresolved) << c.version;
    EXPECT_EQ(book.Called("Member.Members"), c.version >= 14) << c.version;
  }

  AddressBook only_exchange;
  only_exchange.Recipient(only_exchange.Exchange("User", "u@zorg.example"));
  only_exchange.Collect(13);
  EXPECT_TRUE(only_exchange.all.empty());
  EXPECT_FALSE(only_exchange.Called("User.GetExchangeUser"));
}

TEST(CollectRecipients, ExchangeEntryWithMembersGivesOnlyItsMembers) {
  AddressBook book;
  auto group = book.List("Group", {book.Smtp("A", "a@zorg.example")}, "EX");
  group->exchange_user = book.User("Group.User", "group@zorg.example");
  auto inner = book.List("Inner", {book.Smtp("B", "b@zorg.example")}, "EX");
  inner->exchange_user = book.User("Inner.User", "inner@zorg.example");
  book.Recipient(group);
  book.Recipient(book.List("Personal", {inner}));
  book.Collect();
  EXPECT_EQ(book.all, (TExplodeArray{"a@zorg.example", "b@zorg.example"}));
  EXPECT_FALSE(book.Called("Group.GetExchangeUser"));
  EXPECT_FALSE(book.Called("Inner.GetExchangeUser"));
}

TEST(CollectRecipients, ExchangeEntryWithoutMembersGivesItsUsersAddressOrItsName) {
  AddressBook book;
  auto no_collection = book.Exchange("NoCollection", "n@zorg.example");
  no_collection->members = nullptr;
  book.Recipient(no_collection);
  book.Recipient(book.Exchange("NoUser", std::nullopt));
  book.Recipient(book.Exchange("EmptyPrimary", ""));
  book.Recipient(book.List(
      "Personal", {book.Exchange("MemberNoUser", std::nullopt), book.Exchange("MemberEmpty", "")}));
  book.Collect();
  EXPECT_EQ(book.all, (TExplodeArray{"n@zorg.example"}));
  EXPECT_EQ(book.unresolved, "NoUser, MemberNoUser");
}

TEST(CollectRecipients, JoinsUnresolvedNamesWithACommaAndABlank) {
  struct Case {
    std::vector<std::string> names;
    std::string unresolved;
  };
  const Case cases[] = {
      {{"Jan", "Piet"}, "Jan, Piet"},       {{"", "Piet"}, "Piet"}, {{"Jan", ""}, "Jan, "},
      {{"Jan", "", "Kees"}, "Jan, , Kees"}, {{"", ""}, ""},
  };
  for (const Case& c : cases) {
    AddressBook book;
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      auto entry = book.Exchange("Ex" + std::to_string(i), std::nullopt);
      entry->display_name = c.names[i];
      book.Recipient(entry);
    }
    book.Collect();
    EXPECT_EQ(book.unresolved, c.unresolved);
    EXPECT_TRUE(book.all.empty());
  }
}

TEST(CollectRecipients, FetchesEachEntryAnewForEveryUse) {
  AddressBook book;
  book.Recipient(book.List("List", {book.Exchange("Member", "m@zorg.example")}));
  book.Recipient(book.Exchange("Gone", std::nullopt));
  book.Collect();
  // clang-format off
  const std::vector<std::string> expected = {
      "Recipients.Count", "Recipients.Item(1)",
      // Each type test and each use fetches the recipient's entry again.
      "R1.AddressEntry", "List.Type", "R1.AddressEntry", "List.Type", "R1.AddressEntry",
      "List.Members", "List.Members.Count", "List.ID", "List.Address", "List.Name",
      // Each type test and each use fetches the member through a new members collection.
      "List.Members", "List.Members.Item(1)", "Member.Type",
      "List.Members", "List.Members.Item(1)", "Member.Type",
      "List.Members", "List.Members.Item(1)", "Member.Members", "Member.Members.Count",
      "List.Members", "List.Members.Item(1)", "Member.Type",
      "List.Members", "List.Members.Item(1)", "Member.GetExchangeUser",
      "Member.User.PrimarySmtpAddress",
      "Recipients.Item(2)",
      "R2.AddressEntry", "Gone.Type", "R2.AddressEntry", "Gone.Type", "R2.AddressEntry",
      "Gone.Type",
      "R2.AddressEntry", "Gone.Members", "Gone.Members.Count",
      "R2.AddressEntry", "Gone.GetExchangeUser", "R2.AddressEntry", "Gone.Name"};
  // clang-format on
  EXPECT_EQ(book.Calls(), expected);
}

// A list that holds itself, directly or through others, is walked once and the walk ends.
TEST(CollectRecipients, ListsThatHoldThemselvesAreWalkedOnce) {
  AddressBook direct;
  auto self = direct.List(
      "Self", {direct.Smtp("A", "a@zorg.example"), direct.Exchange("Gone", std::nullopt)});
  self->members->entries.push_back(self);
  self->members->entries.push_back(direct.Smtp("B", "b@zorg.example"));
  direct.Recipient(self);
  direct.Recipient(self);
  direct.Collect();
  EXPECT_EQ(direct.all, (TExplodeArray{"a@zorg.example", "b@zorg.example"}));
  // A personal list has no address to know it by: given twice, it is walked twice.
  EXPECT_EQ(direct.unresolved, "Gone, Gone");

  AddressBook around;
  auto first = around.List("First", {around.Smtp("A", "a@zorg.example")});
  auto third = around.List(
      "Third", {around.Smtp("C", "c@zorg.example"), first, around.Smtp("D", "d@zorg.example")});
  auto second = around.List("Second", {around.Smtp("B", "b@zorg.example"), third}, "EX");
  first->members->entries.push_back(second);
  around.Recipient(first);
  around.Recipient(third);
  around.Collect();
  EXPECT_EQ(around.all, (TExplodeArray{"a@zorg.example", "b@zorg.example", "c@zorg.example",
                                       "d@zorg.example"}));
  // Entered from R1 and from R2, and known again inside itself once.
  EXPECT_EQ(around.Times("Third.Members.Count"), 3);
}

// An Exchange list reached along many paths is walked once: here every list holds the next
// one twice, which walked along every path would take 2^30 walks of the last.
TEST(CollectRecipients, ExchangeListReachedAlongManyPathsIsWalkedOnce) {
  AddressBook book;
  auto next = book.List("Last", {book.Smtp("Z", "z@zorg.example")}, "EX");
  next->address = "/o=Zorg/cn=Last";
  for (int level = 29; level >= 0; --level) {
    const std::string name = "Level" + std::to_string(level);
    next = book.List(name, {next, next}, "EX");
    next->address = "/o=Zorg/cn=" + name;
  }
  book.Recipient(next);
  book.Collect();
  EXPECT_EQ(book.all, (TExplodeArray{"z@zorg.example"}));
  EXPECT_EQ(book.Times("Z.Type"), 1);
}

// Two personal lists alike in name and size are still two lists: both are walked.
TEST(CollectRecipients, LookAlikePersonalListsAreBothWalked) {
  AddressBook book;
  auto team = book.List("Team", {book.Smtp("A", "a@zorg.example")});
  auto other_team = book.List("OtherTeam", {book.Smtp("B", "b@elders.example")});
  other_team->display_name = "Team";
  book.Recipient(team);
  book.Recipient(other_team);
  book.Collect();
  EXPECT_EQ(book.all, (TExplodeArray{"a@zorg.example", "b@elders.example"}));
}

// Outlook's entry ID tells lists apart that nothing else does: here one inside the other.
TEST(CollectRecipients, NestedLookAlikePersonalListsAreBothWalked) {
  AddressBook book;
  auto inner =
      book.List("Inner", {book.Smtp("B", "b@elders.example"), book.Smtp("C", "c@elders.example")});
  inner->display_name = "Team";
  inner->id = "00000000812B1FA4BEA310199D6E00DD010F5402000000804B";
  auto outer = book.List("Team", {book.Smtp("A", "a@zorg.example"), inner});
  outer->id = "00000000812B1FA4BEA310199D6E00DD010F5402000000804A";
  book.Recipient(outer);
  book.Collect();
  EXPECT_EQ(book.all, (TExplodeArray{"a@zorg.example", "b@elders.example", "c@elders.example"}));
}

// A list known by its ID that holds itself ends; given twice, it is walked once. One whose ID
// cannot be had is known by its name and size, as a list without an ID.
TEST(CollectRecipients, ListsKnownByTheirIdsThatHoldThemselvesEnd) {
  for (const bool id_readable : {true, false}) {
    SCOPED_TRACE(id_readable);
    AddressBook book;
    auto self =
        book.List("Self", {book.Smtp("A", "a@zorg.example"), book.Exchange("Gone", std::nullopt)});
    self->id = "00000000812B1FA4BEA310199D6E00DD010F54020000008011";
    auto other = book.List("Other", {self, book.Smtp("B", "b@zorg.example")});
    other->id = "00000000812B1FA4BEA310199D6E00DD010F54020000008012";
    self->members->entries.push_back(other);
    self->members->entries.push_back(self);
    if (!id_readable) book.Fail("Self.ID");
    book.Recipient(self);
    book.Recipient(self);
    book.Collect();
    EXPECT_EQ(book.all, (TExplodeArray{"a@zorg.example", "b@zorg.example"}));
    EXPECT_EQ(book.unresolved, id_readable ? "Gone" : "Gone, Gone");
  }
}

// A list known by its ID, Exchange or personal, reached along many paths is walked once: here
// every list holds the next one twice.
TEST(CollectRecipients, ListKnownByItsIdReachedAlongManyPathsIsWalkedOnce) {
  for (const char* type : {"EX", "MAPIPDL"}) {
    SCOPED_TRACE(type);
    AddressBook book;
    auto next = book.List("Last", {book.Smtp("Z", "z@zorg.example")}, type);
    next->id = "Last";
    for (int level = 15; level >= 0; --level) {
      const std::string name = "Level" + std::to_string(level);
      next = book.List(name, {next, next}, type);
      next->id = name;
    }
    book.Recipient(next);
    book.Collect();
    EXPECT_EQ(book.all, (TExplodeArray{"z@zorg.example"}));
    EXPECT_EQ(book.Times("Z.Type"), 1);
  }
}

TEST(CollectRecipients, ListsDifferingInNameOrMemberCountAreBothWalked) {
  AddressBook book;
  auto team = book.List("Team", {book.Smtp("A", "a@zorg.example")});
  auto other_team =
      book.List("OtherTeam", {book.Smtp("B", "b@zorg.example"), book.Smtp("C", "c@zorg.example")});
  other_team->display_name = "Team";
  auto staff = book.List("Staff", {book.Smtp("D", "d@zorg.example")});
  book.Recipient(team);
  book.Recipient(other_team);
  book.Recipient(staff);
  book.Collect();
  EXPECT_EQ(book.all, (TExplodeArray{"a@zorg.example", "b@zorg.example", "c@zorg.example",
                                     "d@zorg.example"}));
}

// Runs work on a thread of its own whose stack holds stack_size bytes.
void RunOnThreadWithStack(std::size_t stack_size, std::function<void()> work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, stack_size), 0);
  pthread_t thread;
  const auto run = [](void* argument) -> void* {
    (*static_cast<std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// Lists nested ten thousand deep are walked to the bottom, in order, on a stack far smaller
// than that of Outlook's user-interface thread.
TEST(CollectRecipients, ListsNestedTenThousandDeepAreWalkedOnASmallStack) {
  constexpr int Depth = 10'000;
  AddressBook book;
  TExplodeArray expected;
  auto next = book.List("Bottom", {book.Smtp("Z", "z@zorg.example")});
  for (int level = Depth - 1; level >= 0; --level) {
    std::string name = "L";
    name += std::to_string(level);  // appended: "text" + std::string trips a GCC 12 warning
    next = book.List(name, {book.Smtp(name + ".Member", name + "@zorg.example"), next});
    expected.insert(expected.begin(), name + "@zorg.example");
  }
  expected.push_back("z@zorg.example");
  book.Recipient(next);

  RunOnThreadWithStack(256 * 1024, [&] { book.Collect(); });

  EXPECT_EQ(book.all, expected);
  EXPECT_TRUE(book.unresolved.empty());
}

// A failing Outlook call ends the whole walk, ends the list it belongs to, or is taken for a
// missing value, by where it happens.
struct FailureCase {
  std::string call;
  TExplodeArray all;
  std::string unresolved;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.call; }

class CollectRecipientsFailure : public ::testing::TestWithParam<FailureCase> {};

// Recipients: a@; the list Team (b@, ExTwo c@, the list Inner (d@), ExFour without user, e@);
// ExThree f@; ExFive without user; g@.
TEST_P(CollectRecipientsFailure, EndsOnlyThePartOfTheWalkItBelongsTo) {
  AddressBook book;
  book.Recipient(book.Smtp("A", "a@"));
  book.Recipient(book.List("Team", {book.Smtp("B", "b@"), book.Exchange("ExTwo", "c@"),
                                    book.List("Inner", {book.Smtp("D", "d@")}),
                                    book.Exchange("ExFour", std::nullopt), book.Smtp("E", "e@")}));
  book.Recipient(book.Exchange("ExThree", "f@"));
  book.Recipient(book.Exchange("ExFive", std::nullopt));
  book.Recipient(book.Smtp("G", "g@"));
  if (!GetParam().call.empty()) book.Fail(GetParam().call);
  book.Collect();
  EXPECT_EQ(book.all, GetParam().all);
  EXPECT_EQ(book.unresolved, GetParam().unresolved);
}

const TExplodeArray Everyone = {"a@", "b@", "c@", "d@", "e@", "f@", "g@"};
const std::string BothUnresolved = "ExFour, ExFive";

INSTANTIATE_TEST_SUITE_P(
    AtEachCall, CollectRecipientsFailure,
    ::testing::Values(
        FailureCase{"", Everyone, BothUnresolved},
        // The recipients' walk ends.
        FailureCase{"Recipients.Count", {}, ""},
        FailureCase{"Recipients.Item(3)", {"a@", "b@", "c@", "d@", "e@"}, "ExFour"},
        FailureCase{"R1.AddressEntry", {}, ""}, FailureCase{"A.Type", {}, ""},
        FailureCase{"R1.Address", {}, ""}, FailureCase{"R2.AddressEntry", {"a@"}, ""},
        FailureCase{"R3.AddressEntry", {"a@", "b@", "c@", "d@", "e@"}, "ExFour"},
        FailureCase{"ExFive.Name", {"a@", "b@", "c@", "d@", "e@", "f@"}, "ExFour"},
        // A list's walk ends; the walk around it goes on.
        FailureCase{"Team.Members", {"a@", "f@", "g@"}, "ExFive"},
        FailureCase{"Team.Members.Count", {"a@", "f@", "g@"}, "ExFive"},
        FailureCase{"Team.Members.Item(2)", {"a@", "b@", "f@", "g@"}, "ExFive"},
        FailureCase{"B.Type", {"a@", "f@", "g@"}, "ExFive"},
        FailureCase{"B.Address", {"a@", "f@", "g@"}, "ExFive"},
        FailureCase{"ExFour.Type", {"a@", "b@", "c@", "d@", "f@", "g@"}, "ExFive"},
        FailureCase{"ExFour.Name", {"a@", "b@", "c@", "d@", "f@", "g@"}, "ExFive"},
        FailureCase{"Inner.Members.Item(1)", {"a@", "b@", "c@", "e@", "f@", "g@"}, BothUnresolved},
        FailureCase{"D.Type", {"a@", "b@", "c@", "e@", "f@", "g@"}, BothUnresolved},
        // Taken for no members, or for an address that cannot be read; the walk goes on.
        FailureCase{"ExTwo.Members", Everyone, BothUnresolved},
        FailureCase{"ExTwo.Members.Count", Everyone, BothUnresolved},
        FailureCase{"ExThree.Members", Everyone, BothUnresolved},
        FailureCase{
            "ExTwo.GetExchangeUser", {"a@", "b@", "d@", "e@", "f@", "g@"}, "ExTwo, ExFour, ExFive"},
        FailureCase{"ExTwo.User.PrimarySmtpAddress",
                    {"a@", "b@", "d@", "e@", "f@", "g@"},
                    "ExTwo, ExFour, ExFive"},
        FailureCase{"ExThree.User.PrimarySmtpAddress",
                    {"a@", "b@", "c@", "d@", "e@", "g@"},
                    "ExFour, ExThree, ExFive"},
        // What tells a list again is read where it can be; a part that cannot be is left out.
        FailureCase{"Team.ID", Everyone, BothUnresolved},
        FailureCase{"Team.Address", Everyone, BothUnresolved},
        FailureCase{"Team.Name", Everyone, BothUnresolved}));

}  // namespace
}  // namespace brevado
