// The Outlook port's contract on the scriptable fake.
#include "tests/addin/outlook_port_contract.h"
#include "tests/fakes/fake_outlook.h"

namespace brevado::testing {
namespace {

// Gives ScenarioBuilder the fake object model: type names, object creation, failure setup and
// showing an item. It passes the fake application straight to tests, because the fake already
// implements the port.
struct FakeSide {
  using Application = FakeApplication;
  using Inspector = FakeInspector;
  using MailItem = FakeMailItem;
  using AppointmentItem = FakeAppointmentItem;
  using MeetingItem = FakeMeetingItem;
  using Recipients = FakeRecipients;
  using Recipient = FakeRecipient;
  using AddressEntry = FakeAddressEntry;
  using AddressEntries = FakeAddressEntries;
  using ExchangeUser = FakeExchangeUser;
  using PropertyAccessor = FakePropertyAccessor;
  using Attachments = FakeAttachments;
  using NameSpace = FakeNameSpace;
  using Accounts = FakeAccounts;
  using Account = FakeAccount;

  template <typename T>
  std::shared_ptr<T> Make(std::string name) {
    // Objects come from the FakeOutlook under their scenario names, so their calls land in the
    // script that Calls and Fail use.
    return outlook.Make<T>(std::move(name));
  }
  void Fail(std::string call) { outlook.script->Fail(std::move(call)); }
  // Each Show first puts a fresh FakeItem in the inspector and then fills one of its slots, so the
  // item answers as that one kind only.
  void Show(FakeInspector& inspector, std::shared_ptr<FakeMailItem> mail) {
    ShowOtherItem(inspector);
    inspector.item->mail = std::move(mail);
  }
  void Show(FakeInspector& inspector, std::shared_ptr<FakeAppointmentItem> appointment) {
    ShowOtherItem(inspector);
    inspector.item->appointment = std::move(appointment);
  }
  void Show(FakeInspector& inspector, std::shared_ptr<FakeMeetingItem> meeting) {
    ShowOtherItem(inspector);
    inspector.item->meeting = std::move(meeting);
  }
  // An empty FakeItem with no slots set, which the contract expects to answer none of the three
  // item casts.
  void ShowOtherItem(FakeInspector& inspector) { inspector.item = std::make_shared<FakeItem>(); }

  // Returned unchanged: the fake application already is the port under test.
  std::shared_ptr<outlook::Application> Port(std::shared_ptr<FakeApplication> application) {
    return application;
  }
  std::vector<std::string> Calls() const { return outlook.script->Calls(); }

  FakeOutlook outlook;
};

// Registers the suite once, with "Fake" as the parameter's name in test names. make gives a new
// ScenarioEnvironment on each call, so no two tests share a FakeOutlook.
INSTANTIATE_TEST_SUITE_P(Fake, OutlookPortContract,
                         ::testing::Values(OutlookEnvironmentFactory{
                             "Fake",
                             [] { return std::make_unique<ScenarioEnvironment<FakeSide>>(); }}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace brevado::testing
