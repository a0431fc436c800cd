/*
 * Implements the fake Outlook objects. Each member first enters "<name>.<Member>" in the shared
 * script, which may throw, and only then reads or changes the fake's fields, so a failing call
 * leaves them untouched. Collections index from 1 through At. The FakeOutlook builders wire up
 * named objects that share one script.
 */
#include "tests/fakes/fake_outlook.h"

#include <algorithm>
#include <variant>

namespace brevado::testing {

namespace {

// Indexes as Outlook collections do, from 1: with two items, Item(1) gives items[0], and Item(0)
// or Item(3) throws.
template <typename T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& items, std::int32_t index) {
  if (index < 1 || static_cast<std::size_t>(index) > items.size()) {
    throw outlook::OutlookError("Array index out of bounds.");
  }
  return items[static_cast<std::size_t>(index - 1)];
}

}  // namespace

// The call is recorded before the check, so a failing call still appears in Calls and counts
// toward FailOnce.
void OutlookScript::Enter(const std::string& call) {
  calls_.push_back(call);
  const auto failure = failing_.find(call);
  if (failure == failing_.end()) return;
  // The count includes this call. FailOnce("Mail.Send", 2) lets the first Send through and throws
  // on the second, when the count reaches 2; a third Send passes again.
  if (failure->second.time == 0 ||
      failure->second.time == std::count(calls_.begin(), calls_.end(), call)) {
    throw outlook::OutlookError("Outlook failed " + call, failure->second.code);
  }
}

bool OutlookScript::Called(const std::string& call) const {
  return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
}

std::string FakeExchangeUser::PrimarySmtpAddress() {
  Enter("PrimarySmtpAddress");
  return primary_smtp_address;
}

std::string FakeAddressEntry::Type() {
  Enter("Type");
  return type;
}
std::string FakeAddressEntry::Address() {
  Enter("Address");
  return address;
}
std::string FakeAddressEntry::Name() {
  Enter("Name");
  return display_name;
}
std::string FakeAddressEntry::ID() {
  Enter("ID");
  return id;
}
std::shared_ptr<outlook::AddressEntries> FakeAddressEntry::Members() {
  Enter("Members");
  return members;
}
std::shared_ptr<outlook::ExchangeUser> FakeAddressEntry::GetExchangeUser() {
  Enter("GetExchangeUser");
  return exchange_user;
}

std::int32_t FakeAddressEntries::Count() {
  Enter("Count");
  // Reports the vector's size, so adding entries changes it; FakeAttachments instead reports a
  // count set directly.
  return static_cast<std::int32_t>(entries.size());
}
std::shared_ptr<outlook::AddressEntry> FakeAddressEntries::Item(std::int32_t index) {
  // The index is part of the record, as in "Mail.Recipients.Item(2)", so a test can fail one
  // element.
  Enter(("Item(" + std::to_string(index) + ")").c_str());
  return At(entries, index);
}

std::string FakeRecipient::Address() {
  Enter("Address");
  return address;
}
std::shared_ptr<outlook::AddressEntry> FakeRecipient::AddressEntry() {
  Enter("AddressEntry");
  return entry;
}

std::int32_t FakeRecipients::Count() {
  Enter("Count");
  return static_cast<std::int32_t>(recipients.size());
}
std::shared_ptr<outlook::Recipient> FakeRecipients::Item(std::int32_t index) {
  Enter(("Item(" + std::to_string(index) + ")").c_str());
  return At(recipients, index);
}
// Returns all_resolved as set; resolving does not change the recipients list.
bool FakeRecipients::ResolveAll() {
  Enter("ResolveAll");
  return all_resolved;
}

void FakePropertyAccessor::SetProperty(std::string_view schema_name,
                                       const outlook::PropertyValue& value) {
  Enter("SetProperty");
  // Setting a name again replaces its value.
  properties.insert_or_assign(std::string(schema_name), value);
}
std::string FakePropertyAccessor::GetProperty(std::string_view schema_name) {
  Enter("GetProperty");
  const auto found = properties.find(schema_name);
  if (found == properties.end()) {
    // Fails with outlook::PropertyNotFound rather than OutlookFailed, so a test can tell a missing
    // property from a scripted failure.
    throw outlook::OutlookError("The property cannot be found.", outlook::PropertyNotFound);
  }
  if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
  // A number is returned as its decimal text, 42 as "42".
  return std::to_string(std::get<std::int32_t>(found->second));
}

std::int32_t FakeAttachments::Count() {
  Enter("Count");
  return count;
}

std::string FakeAccount::SmtpAddress() {
  Enter("SmtpAddress");
  return smtp_address;
}

std::int32_t FakeAccounts::Count() {
  Enter("Count");
  return static_cast<std::int32_t>(accounts.size());
}
std::shared_ptr<outlook::Account> FakeAccounts::Item(std::int32_t index) {
  Enter(("Item(" + std::to_string(index) + ")").c_str());
  return At(accounts, index);
}

std::shared_ptr<outlook::Accounts> FakeNameSpace::Accounts() {
  Enter("Accounts");
  return accounts;
}

void FakeMailItem::Save() {
  Enter("Save");
  // Counted only after Enter returns, so a scripted failure leaves saves unchanged; Send below
  // does the same for sends.
  ++saves;
}
std::shared_ptr<outlook::Recipients> FakeMailItem::Recipients() {
  Enter("Recipients");
  return recipients;
}
std::string FakeMailItem::Body() {
  Enter("Body");
  return body;
}
std::shared_ptr<outlook::Attachments> FakeMailItem::Attachments() {
  Enter("Attachments");
  return attachments;
}
std::shared_ptr<outlook::PropertyAccessor> FakeMailItem::PropertyAccessor() {
  Enter("PropertyAccessor");
  return property_accessor;
}
std::shared_ptr<outlook::NameSpace> FakeMailItem::Session() {
  Enter("Session");
  return session;
}
void FakeMailItem::Send() {
  Enter("Send");
  ++sends;
}

void FakeAppointmentItem::Save() {
  Enter("Save");
  ++saves;
}
std::shared_ptr<outlook::Recipients> FakeAppointmentItem::Recipients() {
  Enter("Recipients");
  return recipients;
}
std::int32_t FakeAppointmentItem::MeetingStatus() {
  Enter("MeetingStatus");
  return meeting_status;
}
void FakeAppointmentItem::Send() {
  Enter("Send");
  ++sends;
}

std::string FakeMeetingItem::Body() {
  Enter("Body");
  return body;
}
std::shared_ptr<outlook::PropertyAccessor> FakeMeetingItem::PropertyAccessor() {
  Enter("PropertyAccessor");
  return property_accessor;
}

std::shared_ptr<outlook::Item> FakeInspector::CurrentItem() {
  Enter("CurrentItem");
  // A null item means the inspector shows nothing. FakeItem's own members record no calls, since
  // it is not a FakeObject.
  return item;
}

std::shared_ptr<outlook::Inspector> FakeApplication::ActiveInspector() {
  Enter("ActiveInspector");
  return inspector;
}

std::shared_ptr<FakeAddressEntry> FakeOutlook::SmtpEntry(std::string name, std::string address) {
  auto entry = Make<FakeAddressEntry>(std::move(name));
  entry->type = "SMTP";
  entry->address = std::move(address);
  return entry;
}

std::shared_ptr<FakeRecipient> FakeOutlook::SmtpRecipient(std::string name, std::string address) {
  auto recipient = Make<FakeRecipient>(name);
  recipient->address = address;
  // The entry is named after the recipient, so for a recipient "To" its entry's calls read as
  // "To.Entry.Address".
  recipient->entry = SmtpEntry(name + ".Entry", address);
  return recipient;
}

std::shared_ptr<FakeMailItem> FakeOutlook::Mail(std::string name) {
  auto mail = Make<FakeMailItem>(name);
  // Parts are named after the item, so Mail("Mail") records "Mail.Recipients.Count"; the session
  // stays null and the body empty.
  mail->recipients = Make<FakeRecipients>(name + ".Recipients");
  mail->attachments = Make<FakeAttachments>(name + ".Attachments");
  mail->property_accessor = Make<FakePropertyAccessor>(name + ".PropertyAccessor");
  return mail;
}

std::shared_ptr<FakeMeetingItem> FakeOutlook::Meeting(std::string name) {
  auto meeting = Make<FakeMeetingItem>(name);
  // Only the property accessor is set; the body starts empty.
  meeting->property_accessor = Make<FakePropertyAccessor>(name + ".PropertyAccessor");
  return meeting;
}

std::shared_ptr<FakeApplication> FakeOutlook::ShowingItem(std::shared_ptr<FakeItem> item) {
  // The names are fixed, so calls read "Application.ActiveInspector" and "Inspector.CurrentItem",
  // and two applications built in one test share those records.
  auto application = Make<FakeApplication>("Application");
  application->inspector = Make<FakeInspector>("Inspector");
  application->inspector->item = std::move(item);
  return application;
}

}  // namespace brevado::testing
