// What Outlook shows the add-in in one test, described once and built on either object model:
// the scriptable fake (natively) or the stand-in COM objects (under Wine).
//
// Objects are named by where they stand, and the calls on them are recorded and failed by
// those names ("<object>.<Member>", "<collection>.Item(<index>)"): "Application",
// "Inspector", "Item", "Recipients", "Recipient1" (the first recipient), "Recipient1.Entry",
// "Recipient1.Entry.Members", "Recipient1.Entry.Member2" (its second member, whose own
// members are "Recipient1.Entry.Member2.Members"), "Recipient1.Entry.ExchangeUser",
// "Attachments", "PropertyAccessor", "Session", "Accounts", "Account1".
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "addin/outlook.h"

namespace brevado::testing {

struct AddressEntrySpec {
  std::string type = "SMTP";
  std::string address{};
  std::string name{};
  std::optional<std::vector<AddressEntrySpec>> members{};  // none: Members gives null
  std::optional<std::string> exchange_user_address{};      // none: GetExchangeUser gives null
  std::string id{};
};

struct RecipientSpec {
  std::string address{};
  std::optional<AddressEntrySpec> entry{};  // none: AddressEntry gives null
};

enum class ItemKind { Mail, Appointment, Meeting, Other };

struct ItemSpec {
  ItemKind kind = ItemKind::Mail;
  std::string body{};  // mail, meeting
  // Mail, appointment; none: Recipients gives null.
  std::optional<std::vector<RecipientSpec>> recipients = std::vector<RecipientSpec>{};
  bool all_resolved = true;
  std::optional<std::int32_t> attachment_count = 0;  // mail; none: Attachments gives null
  std::int32_t meeting_status = 1;                   // appointment
  bool has_property_accessor = true;                 // mail, meeting
  // Mail: the SMTP addresses of the session's accounts; none: Session gives null.
  std::optional<std::vector<std::string>> accounts{};
};

struct OutlookScenario {
  bool has_inspector = true;
  std::optional<ItemSpec> item{};  // none: the inspector shows no item
  std::vector<std::string> failing_calls{};
};

// The objects of a built scenario that a test inspects afterwards; null where absent.
template <typename Side>
struct BuiltScenario {
  template <typename T>
  using Pointer = decltype(std::declval<Side&>().template Make<T>(""));
  Pointer<typename Side::Application> application{};
  Pointer<typename Side::MailItem> mail{};
  Pointer<typename Side::AppointmentItem> appointment{};
  Pointer<typename Side::MeetingItem> meeting{};
  Pointer<typename Side::PropertyAccessor> property_accessor{};
};

// Builds a scenario on one object model. Side gives the model's classes by the names below,
// Make<T>(name) (a pointer to a new object), Fail(call), Show(inspector, item) for each item
// class, and ShowOtherItem(inspector). The classes have the fields of the fake's.
template <typename Side>
class ScenarioBuilder {
  template <typename T>
  using Pointer = typename BuiltScenario<Side>::template Pointer<T>;

 public:
  explicit ScenarioBuilder(Side& side) : side_(side) {}

  BuiltScenario<Side> Build(const OutlookScenario& scenario) {
    for (const auto& call : scenario.failing_calls) side_.Fail(call);
    built_.application = Make<typename Side::Application>("Application");
    if (scenario.has_inspector) {
      auto inspector = Make<typename Side::Inspector>("Inspector");
      built_.application->inspector = inspector;
      if (scenario.item) ShowItem(*inspector, *scenario.item);
    }
    return built_;
  }

 private:
  template <typename T>
  auto Make(std::string name) {
    return side_.template Make<T>(std::move(name));
  }

  void ShowItem(typename Side::Inspector& inspector, const ItemSpec& spec) {
    switch (spec.kind) {
      case ItemKind::Mail: {
        auto mail = built_.mail = Make<typename Side::MailItem>("Item");
        mail->body = spec.body;
        mail->recipients = Recipients(spec);
        if (spec.attachment_count) {
          mail->attachments = Make<typename Side::Attachments>("Attachments");
          mail->attachments->count = *spec.attachment_count;
        }
        mail->property_accessor = PropertyAccessor(spec);
        if (spec.accounts) mail->session = Session(*spec.accounts);
        side_.Show(inspector, mail);
        return;
      }
      case ItemKind::Appointment: {
        auto appointment = built_.appointment = Make<typename Side::AppointmentItem>("Item");
        appointment->recipients = Recipients(spec);
        appointment->meeting_status = spec.meeting_status;
        side_.Show(inspector, appointment);
        return;
      }
      case ItemKind::Meeting: {
        auto meeting = built_.meeting = Make<typename Side::MeetingItem>("Item");
        meeting->body = spec.body;
        meeting->property_accessor = PropertyAccessor(spec);
        side_.Show(inspector, meeting);
        return;
      }
      case ItemKind::Other:
        side_.ShowOtherItem(inspector);
        return;
    }
  }

  auto Recipients(const ItemSpec& spec) {
    Pointer<typename Side::Recipients> recipients{};
    if (!spec.recipients) return recipients;
    recipients = Make<typename Side::Recipients>("Recipients");
    recipients->all_resolved = spec.all_resolved;
    int number = 0;
    for (const auto& recipient_spec : *spec.recipients) {
      const std::string name = "Recipient" + std::to_string(++number);
      auto recipient = Make<typename Side::Recipient>(name);
      recipient->address = recipient_spec.address;
      if (recipient_spec.entry) recipient->entry = Entry(*recipient_spec.entry, name + ".Entry");
      recipients->recipients.push_back(recipient);
    }
    return recipients;
  }

  Pointer<typename Side::AddressEntry> Entry(const AddressEntrySpec& spec,
                                             const std::string& name) {
    auto entry = Make<typename Side::AddressEntry>(name);
    entry->type = spec.type;
    entry->address = spec.address;
    entry->display_name = spec.name;
    entry->id = spec.id;
    if (spec.members) {
      entry->members = Make<typename Side::AddressEntries>(name + ".Members");
      int number = 0;
      for (const auto& member : *spec.members) {
        entry->members->entries.push_back(
            Entry(member, name + ".Member" + std::to_string(++number)));
      }
    }
    if (spec.exchange_user_address) {
      entry->exchange_user = Make<typename Side::ExchangeUser>(name + ".ExchangeUser");
      entry->exchange_user->primary_smtp_address = *spec.exchange_user_address;
    }
    return entry;
  }

  auto PropertyAccessor(const ItemSpec& spec) {
    if (spec.has_property_accessor) {
      built_.property_accessor = Make<typename Side::PropertyAccessor>("PropertyAccessor");
    }
    return built_.property_accessor;
  }

  auto Session(const std::vector<std::string>& addresses) {
    auto session = Make<typename Side::NameSpace>("Session");
    session->accounts = Make<typename Side::Accounts>("Accounts");
    int number = 0;
    for (const auto& address : addresses) {
      auto account = Make<typename Side::Account>("Account" + std::to_string(++number));
      account->smtp_address = address;
      session->accounts->accounts.push_back(account);
    }
    return session;
  }

  Side& side_;
  BuiltScenario<Side> built_;
};

}  // namespace brevado::testing
