/*
 * Runs the Outlook port's contract as a parameterized suite, so every environment that
 * instantiates OutlookPortContract must give the same behavior. Each test calls GetParam().make()
 * for a fresh environment, builds an OutlookScenario on it, and then checks only through the
 * outlook:: interfaces. The checks cover which item interface answers, where objects come back
 * null, member values, the exact names of recorded calls, 1-based indexing with its error,
 * property round trips, and how failed calls are reported. The environment's Calls, Saves, Sends
 * and StoredProperties let each test see what actually reached the object model.
 */
#include "tests/addin/outlook_port_contract.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace brevado::testing {
namespace {

using outlook::OutlookError;
using outlook::PropertyValue;

// A named property that is never written in the scenario, so its first read must fail as not
// found. It is then written and read back as text.
constexpr char BypassHeader[] =
    "http://schemas.microsoft.com/mapi/string/{00020386-0000-0000-C000-000000000046}/"
    "x-morvane-secbypass";
// Written as an int32 and read back as text, while the stored value keeps its integer type.
constexpr char IconIndex[] = "http://schemas.microsoft.com/mapi/proptag/0x10800003";
// What a failing call reports when Outlook says nothing more specific: DISP_E_EXCEPTION.
constexpr std::uint32_t ExceptionCode = 0x80020009;
// The ID given to Bob's Exchange entry; it is compared verbatim, never parsed.
constexpr char BobId[] = "00000000DCA740C8C042101AB4B908002B2FE18201000000000000002F6F3D5A6F7267";
// The ID given to the Team list's entry; it is compared verbatim, never parsed.
constexpr char TeamId[] = "00000000812B1FA4BEA310199D6E00DD010F54020000018042006F0062";
// Mixes CRLF, accented letters, CJK and an escaped four-byte UTF-8 sequence, so Body must carry
// text beyond ASCII unchanged.
constexpr char Body[] = "Beste Ánne,\r\nzie de bijlage. 中文 \xF0\x9F\x94\x92";

// An item of the kind with everything the add-in reads: an SMTP recipient, an Exchange one
// with its user, a personal list with an SMTP and an Exchange member, two accounts.
OutlookScenario Scenario(ItemKind kind) {
  // Dan has an empty members list rather than none, so Members gives a collection of count 0 and
  // not null; his id is empty. With all_resolved false, ResolveAll reports false.
  ItemSpec item{
      .kind = kind,
      .body = Body,
      .recipients =
          std::vector<RecipientSpec>{
              {"ann@zorg.example", AddressEntrySpec{"SMTP", "ann@zorg.example", "Ann"}},
              {"/o=Zorg/cn=Bob", AddressEntrySpec{.type = "EX",
                                                  .address = "/o=Zorg/cn=Bob",
                                                  .name = "Bob Émile",
                                                  .exchange_user_address = "bob@zorg.example",
                                                  .id = BobId}},
              {"Team", AddressEntrySpec{.type = "MAPIPDL",
                                        .name = "Team",
                                        .members =
                                            std::vector<AddressEntrySpec>{
                                                {"SMTP", "carol@elders.example", "Carol"},
                                                {.type = "EX",
                                                 .name = "Dan",
                                                 .members = std::vector<AddressEntrySpec>{}}},
                                        .id = TeamId}}},
      .all_resolved = false,
      .attachment_count = 2,
      .meeting_status = 1,
      .accounts = std::vector<std::string>{"me@zorg.example", "private@home.example"}};
  // has_inspector stays true and failing_calls stays empty unless a test changes them.
  return {.item = item};
}

// A null where the test needs an object fails the test instead of crashing it.
template <typename T>
std::shared_ptr<T> Required(std::shared_ptr<T> object) {
  // Turns a null into an exception, so the test reports a failure instead of dereferencing null.
  if (!object) throw std::runtime_error("Outlook gave no object");
  return object;
}

std::shared_ptr<outlook::Item> ShownItem(outlook::Application& application) {
  // Makes exactly the calls "Application.ActiveInspector" and "Inspector.CurrentItem", which some
  // tests expect in the call log.
  return Required(Required(application.ActiveInspector())->CurrentItem());
}
std::shared_ptr<outlook::MailItem> MailOf(outlook::Application& application) {
  return Required(ShownItem(application)->AsMailItem());
}
std::shared_ptr<outlook::AppointmentItem> AppointmentOf(outlook::Application& application) {
  return Required(ShownItem(application)->AsAppointmentItem());
}
std::shared_ptr<outlook::MeetingItem> MeetingOf(outlook::Application& application) {
  return Required(ShownItem(application)->AsMeetingItem());
}

TEST_P(OutlookPortContract, ItemKindIsTheItemInterfaceTheItemAnswers) {
  for (const ItemKind kind :
       {ItemKind::Mail, ItemKind::Appointment, ItemKind::Meeting, ItemKind::Other}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // A fresh environment per kind, so Calls holds only this kind's two calls.
    auto env = GetParam().make();
    auto item = ShownItem(*env->Build(Scenario(kind)));
    // For the Mail, Appointment and Meeting kinds exactly one cast is non-null; for Other none is.
    EXPECT_EQ(item->AsMailItem() != nullptr, kind == ItemKind::Mail);
    EXPECT_EQ(item->AsAppointmentItem() != nullptr, kind == ItemKind::Appointment);
    EXPECT_EQ(item->AsMeetingItem() != nullptr, kind == ItemKind::Meeting);
    // Asking for a kind is no call on Outlook's objects.
    EXPECT_EQ(env->Calls(),
              (std::vector<std::string>{"Application.ActiveInspector", "Inspector.CurrentItem"}));
  }
}

TEST_P(OutlookPortContract, NoInspectorOrNoItemIsANullPointer) {
  auto env = GetParam().make();
  // has_inspector false gives a null inspector rather than an error.
  EXPECT_EQ(env->Build({.has_inspector = false})->ActiveInspector(), nullptr);
  auto other = GetParam().make();
  // Built in its own environment; with no item in the scenario, the inspector's CurrentItem is
  // null.
  EXPECT_EQ(other->Build({.has_inspector = true})->ActiveInspector()->CurrentItem(), nullptr);
}

TEST_P(OutlookPortContract, MailMembersGiveWhatOutlookHolds) {
  auto env = GetParam().make();
  auto application = env->Build(Scenario(ItemKind::Mail));
  auto mail = MailOf(*application);
  EXPECT_EQ(mail->Body(), Body);
  EXPECT_EQ(mail->Attachments()->Count(), 2);

  auto recipients = mail->Recipients();
  // False because the scenario sets all_resolved to false.
  EXPECT_FALSE(recipients->ResolveAll());
  ASSERT_EQ(recipients->Count(), 3);
  // Recipients follow the scenario's order from index 1: Ann is 1, Bob is 2, Team is 3.
  auto ann = recipients->Item(1);
  EXPECT_EQ(ann->Address(), "ann@zorg.example");
  EXPECT_EQ(ann->AddressEntry()->Type(), "SMTP");
  EXPECT_EQ(ann->AddressEntry()->Address(), "ann@zorg.example");
  EXPECT_EQ(ann->AddressEntry()->Name(), "Ann");
  auto bob = recipients->Item(2)->AddressEntry();
  EXPECT_EQ(bob->Type(), "EX");
  EXPECT_EQ(bob->Name(), "Bob Émile");
  EXPECT_EQ(bob->ID(), BobId);
  EXPECT_EQ(bob->GetExchangeUser()->PrimarySmtpAddress(), "bob@zorg.example");
  auto members = recipients->Item(3)->AddressEntry()->Members();
  ASSERT_EQ(members->Count(), 2);
  EXPECT_EQ(members->Item(1)->Address(), "carol@elders.example");
  EXPECT_EQ(members->Item(2)->Type(), "EX");
  // Dan's empty members list gives a count of 0, and his unset id reads back as an empty string.
  EXPECT_EQ(members->Item(2)->Members()->Count(), 0);
  EXPECT_EQ(members->Item(2)->ID(), "");
  EXPECT_EQ(recipients->Item(3)->AddressEntry()->ID(), TeamId);

  auto accounts = mail->Session()->Accounts();
  ASSERT_EQ(accounts->Count(), 2);
  EXPECT_EQ(accounts->Item(1)->SmtpAddress(), "me@zorg.example");
  EXPECT_EQ(accounts->Item(2)->SmtpAddress(), "private@home.example");

  // Saves and Sends count calls on the shown mail: one of each here.
  mail->Save();
  mail->Send();
  EXPECT_EQ(env->Saves(), 1);
  EXPECT_EQ(env->Sends(), 1);
}

TEST_P(OutlookPortContract, EachPortCallIsOneCallOnOutlook) {
  auto env = GetParam().make();
  auto application = env->Build(Scenario(ItemKind::Mail));
  auto entry = MailOf(*application)->Recipients()->Item(3)->AddressEntry();
  entry->Members()->Item(2)->Type();
  entry->GetExchangeUser();
  // Item(3) and Members()->Item(2) are range-checked without any recorded Count call. Each object
  // is named by its position, so the second member's Type shows up as
  // "Recipient3.Entry.Member2.Type".
  EXPECT_EQ(env->Calls(), (std::vector<std::string>{
                              "Application.ActiveInspector",
                              "Inspector.CurrentItem",
                              "Item.Recipients",
                              "Recipients.Item(3)",
                              "Recipient3.AddressEntry",
                              "Recipient3.Entry.Members",
                              "Recipient3.Entry.Members.Item(2)",
                              "Recipient3.Entry.Member2.Type",
                              "Recipient3.Entry.GetExchangeUser",
                          }));
}

TEST_P(OutlookPortContract, AppointmentMembersGiveWhatOutlookHolds) {
  for (const std::int32_t status : {0, 1, 5}) {
    SCOPED_TRACE(status);
    auto env = GetParam().make();
    auto scenario = Scenario(ItemKind::Appointment);
    // Only the status changes per pass: 0, 1 and 5 must each read back unchanged.
    scenario.item->meeting_status = status;
    auto application = env->Build(scenario);
    auto appointment = AppointmentOf(*application);
    EXPECT_EQ(appointment->MeetingStatus(), status);
    // The appointment shares the mail's recipients, so index 2 is Bob's Exchange entry.
    EXPECT_EQ(appointment->Recipients()->Item(2)->AddressEntry()->Type(), "EX");
    appointment->Save();
    appointment->Send();
    // Two sends give 2, so Sends counts each call and is not a flag.
    appointment->Send();
    EXPECT_EQ(env->Saves(), 1);
    EXPECT_EQ(env->Sends(), 2);
  }
}

TEST_P(OutlookPortContract, ObjectsOutlookGivesAsNullAreNullPointers) {
  auto env = GetParam().make();
  // The first recipient has no entry, so AddressEntry is null. The second has an EX entry with
  // neither members nor an Exchange user, so both of those are null. The attachment count is unset
  // and there is no accessor. accounts is left at its default of none, so Session is null too.
  auto application = env->Build(
      {.item = ItemSpec{.recipients =
                            std::vector<RecipientSpec>{
                                {.address = "no entry"},
                                {.address = "bare", .entry = AddressEntrySpec{.type = "EX"}}},
                        .attachment_count = std::nullopt,
                        .has_property_accessor = false}});
  auto mail = MailOf(*application);
  auto recipients = mail->Recipients();
  EXPECT_EQ(recipients->Item(1)->AddressEntry(), nullptr);
  EXPECT_EQ(recipients->Item(2)->AddressEntry()->Members(), nullptr);
  EXPECT_EQ(recipients->Item(2)->AddressEntry()->GetExchangeUser(), nullptr);
  EXPECT_EQ(mail->Attachments(), nullptr);
  EXPECT_EQ(mail->PropertyAccessor(), nullptr);
  EXPECT_EQ(mail->Session(), nullptr);

  auto bare = GetParam().make();
  auto bare_application = bare->Build(
      {.item = ItemSpec{.recipients = std::nullopt, .accounts = std::vector<std::string>{}}});
  EXPECT_EQ(MailOf(*bare_application)->Recipients(), nullptr);
  EXPECT_EQ(MailOf(*bare_application)->Session()->Accounts()->Count(), 0);

  auto meeting = GetParam().make();
  auto meeting_application =
      meeting->Build({.item = ItemSpec{.kind = ItemKind::Meeting, .has_property_accessor = false}});
  EXPECT_EQ(MeetingOf(*meeting_application)->PropertyAccessor(), nullptr);
}

TEST_P(OutlookPortContract, CollectionsAreIndexedFromOneToCount) {
  auto env = GetParam().make();
  auto scenario = Scenario(ItemKind::Mail);
  // Dora gets a default entry (type SMTP, empty address), making four recipients so the bounds
  // also cover an index past the scenario's three.
  scenario.item->recipients->push_back({"dora@zorg.example", AddressEntrySpec{}});
  auto application = env->Build(scenario);
  auto mail = MailOf(*application);
  auto recipients = mail->Recipients();
  auto members = recipients->Item(3)->AddressEntry()->Members();
  auto accounts = mail->Session()->Accounts();

  const std::vector<std::string> addresses = {"ann@zorg.example", "/o=Zorg/cn=Bob", "Team",
                                              "dora@zorg.example"};
  ASSERT_EQ(recipients->Count(), 4);
  for (std::int32_t index = 1; index <= recipients->Count(); ++index) {
    EXPECT_EQ(recipients->Item(index)->Address(), addresses[static_cast<std::size_t>(index - 1)]);
  }
  EXPECT_EQ(members->Item(2)->Name(), "Dan");
  EXPECT_EQ(accounts->Item(2)->SmtpAddress(), "private@home.example");

  // Tries 0, count+1, -1 and both int extremes; for four recipients count+1 is 5. Each try must
  // throw OutlookError with Outlook's bounds message. Returning adds a failure; any other
  // exception type escapes and fails the test.
  const auto out_of_range = [](auto&& item_at, std::int32_t count) {
    for (const std::int32_t index : {0, count + 1, -1, INT_MAX, INT_MIN}) {
      SCOPED_TRACE(index);
      try {
        item_at(index);
        ADD_FAILURE() << "no error";
      } catch (const OutlookError& error) {
        EXPECT_STREQ(error.what(), "Array index out of bounds.");
      }
    }
  };
  out_of_range([&](std::int32_t i) { recipients->Item(i); }, 4);
  out_of_range([&](std::int32_t i) { members->Item(i); }, 2);
  out_of_range([&](std::int32_t i) { accounts->Item(i); }, 2);
  const auto calls = env->Calls();
  // A rejected index still reaches Outlook and is recorded under its own index, as here with -1.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Recipients.Item(-1)"), calls.end());
}

TEST_P(OutlookPortContract, PropertiesReadBackAsTextWhatWasWritten) {
  for (const ItemKind kind : {ItemKind::Mail, ItemKind::Meeting}) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto env = GetParam().make();
    auto application = env->Build(Scenario(kind));
    // The mail and the meeting each get their own accessor, so each kind starts with no
    // properties.
    auto accessor = kind == ItemKind::Mail ? MailOf(*application)->PropertyAccessor()
                                           : MeetingOf(*application)->PropertyAccessor();
    const std::string other =
        "http://schemas.microsoft.com/mapi/string/"
        "{00020386-0000-0000-C000-000000000046}/x-privé";
    // The value adds accented Latin and CJK to an escaped four-byte sequence, so text must
    // round-trip beyond ASCII. The other property's own name also holds a non-ASCII letter.
    const std::string text = "Privé ë 中 \xF0\x9F\x94\x92";

    // Never written: Outlook's MAPI_E_NOT_FOUND, the one failure that tells it is absent.
    try {
      accessor->GetProperty(BypassHeader);
      ADD_FAILURE() << "no error";
    } catch (const OutlookError& error) {
      EXPECT_EQ(error.code(), outlook::PropertyNotFound);
    }
    accessor->SetProperty(BypassHeader, std::string("false"));
    EXPECT_EQ(accessor->GetProperty(BypassHeader), "false");
    // A second write replaces the first, so the read gives "true".
    accessor->SetProperty(BypassHeader, std::string("true"));
    EXPECT_EQ(accessor->GetProperty(BypassHeader), "true");
    accessor->SetProperty(other, text);
    EXPECT_EQ(accessor->GetProperty(other), text);
    // An empty string is a stored value and reads back as "", not as not found.
    accessor->SetProperty(other, std::string());
    EXPECT_EQ(accessor->GetProperty(other), "");
    accessor->SetProperty(IconIndex, std::int32_t{272});
    // The int32 272 comes back as the text "272".
    EXPECT_EQ(accessor->GetProperty(IconIndex), "272");

    // The integer stays an integer: Outlook gets the property's own type.
    EXPECT_EQ(env->StoredProperties(), (PropertyMap{{BypassHeader, std::string("true")},
                                                    {other, std::string()},
                                                    {IconIndex, std::int32_t{272}}}));
  }
}

// One call name to fail, the item kind to build, and the port calls that reach the failing call.
struct FailingCall {
  const char* call;
  ItemKind kind;
  std::function<void(outlook::Application&)> act;
};

TEST_P(OutlookPortContract, FailingCallsThrowOutlookErrorWithOutlooksMessage) {
  using App = outlook::Application;
  // Reaches a recipient's address entry, making the Recipients, Item and AddressEntry calls along
  // the way, each of which must succeed in cases that fail a later call.
  const auto entry = [](App& app, std::int32_t index) {
    return MailOf(app)->Recipients()->Item(index)->AddressEntry();
  };
  // "Item.Save" and "Item.Send" appear once for a mail and once for an appointment, because every
  // item is named "Item" whatever its kind.
  const FailingCall cases[] = {
      {"Application.ActiveInspector", ItemKind::Mail, [](App& app) { app.ActiveInspector(); }},
      {"Inspector.CurrentItem", ItemKind::Mail, [](App& app) { ShownItem(app); }},
      {"Item.Save", ItemKind::Mail, [](App& app) { MailOf(app)->Save(); }},
      {"Item.Send", ItemKind::Mail, [](App& app) { MailOf(app)->Send(); }},
      {"Item.Body", ItemKind::Mail, [](App& app) { MailOf(app)->Body(); }},
      {"Item.Attachments", ItemKind::Mail, [](App& app) { MailOf(app)->Attachments(); }},
      {"Attachments.Count", ItemKind::Mail, [](App& app) { MailOf(app)->Attachments()->Count(); }},
      {"Item.PropertyAccessor", ItemKind::Mail, [](App& app) { MailOf(app)->PropertyAccessor(); }},
      {"PropertyAccessor.SetProperty", ItemKind::Mail,
       [](App& app) { MailOf(app)->PropertyAccessor()->SetProperty(IconIndex, 272); }},
      {"PropertyAccessor.GetProperty", ItemKind::Mail,
       [](App& app) { MailOf(app)->PropertyAccessor()->GetProperty(IconIndex); }},
      {"Item.Session", ItemKind::Mail, [](App& app) { MailOf(app)->Session(); }},
      {"Session.Accounts", ItemKind::Mail, [](App& app) { MailOf(app)->Session()->Accounts(); }},
      {"Accounts.Count", ItemKind::Mail,
       [](App& app) { MailOf(app)->Session()->Accounts()->Count(); }},
      {"Accounts.Item(1)", ItemKind::Mail,
       [](App& app) { MailOf(app)->Session()->Accounts()->Item(1); }},
      {"Account1.SmtpAddress", ItemKind::Mail,
       [](App& app) { MailOf(app)->Session()->Accounts()->Item(1)->SmtpAddress(); }},
      {"Item.Recipients", ItemKind::Mail, [](App& app) { MailOf(app)->Recipients(); }},
      {"Recipients.Count", ItemKind::Mail, [](App& app) { MailOf(app)->Recipients()->Count(); }},
      {"Recipients.ResolveAll", ItemKind::Mail,
       [](App& app) { MailOf(app)->Recipients()->ResolveAll(); }},
      {"Recipients.Item(2)", ItemKind::Mail, [](App& app) { MailOf(app)->Recipients()->Item(2); }},
      {"Recipient1.Address", ItemKind::Mail,
       [](App& app) { MailOf(app)->Recipients()->Item(1)->Address(); }},
      {"Recipient1.AddressEntry", ItemKind::Mail, [&](App& app) { entry(app, 1); }},
      {"Recipient1.Entry.Type", ItemKind::Mail, [&](App& app) { entry(app, 1)->Type(); }},
      {"Recipient1.Entry.Address", ItemKind::Mail, [&](App& app) { entry(app, 1)->Address(); }},
      {"Recipient2.Entry.Name", ItemKind::Mail, [&](App& app) { entry(app, 2)->Name(); }},
      {"Recipient2.Entry.ID", ItemKind::Mail, [&](App& app) { entry(app, 2)->ID(); }},
      {"Recipient2.Entry.GetExchangeUser", ItemKind::Mail,
       [&](App& app) { entry(app, 2)->GetExchangeUser(); }},
      {"Recipient2.Entry.ExchangeUser.PrimarySmtpAddress", ItemKind::Mail,
       [&](App& app) { entry(app, 2)->GetExchangeUser()->PrimarySmtpAddress(); }},
      {"Recipient3.Entry.Members", ItemKind::Mail, [&](App& app) { entry(app, 3)->Members(); }},
      {"Recipient3.Entry.Members.Count", ItemKind::Mail,
       [&](App& app) { entry(app, 3)->Members()->Count(); }},
      {"Recipient3.Entry.Members.Item(1)", ItemKind::Mail,
       [&](App& app) { entry(app, 3)->Members()->Item(1); }},
      {"Item.Save", ItemKind::Appointment, [](App& app) { AppointmentOf(app)->Save(); }},
      {"Item.Send", ItemKind::Appointment, [](App& app) { AppointmentOf(app)->Send(); }},
      {"Item.MeetingStatus", ItemKind::Appointment,
       [](App& app) { AppointmentOf(app)->MeetingStatus(); }},
      {"Item.Recipients", ItemKind::Appointment,
       [](App& app) { AppointmentOf(app)->Recipients(); }},
      {"Item.Body", ItemKind::Meeting, [](App& app) { MeetingOf(app)->Body(); }},
      {"Item.PropertyAccessor", ItemKind::Meeting,
       [](App& app) { MeetingOf(app)->PropertyAccessor(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    auto env = GetParam().make();
    auto scenario = Scenario(c.kind);
    // Replaces the list, so exactly one call fails per case and every call before it succeeds.
    scenario.failing_calls = {c.call};
    auto application = env->Build(scenario);
    try {
      c.act(*application);
      ADD_FAILURE() << "no error";
    } catch (const OutlookError& error) {
      // The message is "Outlook failed " followed by the call name, and the code is the generic
      // exception code.
      EXPECT_EQ(error.what(), "Outlook failed " + std::string(c.call));
      EXPECT_EQ(error.code(), ExceptionCode);
    }
    // A failed Save or Send must not be counted, and the other cases never save or send.
    EXPECT_EQ(env->Saves(), 0);
    EXPECT_EQ(env->Sends(), 0);
  }
}

}  // namespace
}  // namespace brevado::testing
