// A scriptable Outlook object model. Each object carries a name the test gives it; every
// member call is recorded as "<name>.<Member>" in the shared script, and a call whose record
// the test has marked failing throws OutlookError, as a failing Outlook call does.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "addin/outlook.h"

namespace brevado::testing {

// What a failing Outlook call reports when it says nothing more (DISP_E_EXCEPTION).
inline constexpr std::uint32_t OutlookFailed = 0x80020009;

class OutlookScript {
 public:
  // The call fails every time, with code as the error Outlook reports.
  void Fail(std::string call, std::uint32_t code = OutlookFailed) {
    failing_.insert_or_assign(std::move(call), Failure{code, 0});
  }
  // Only the time-th call of that name (counted from 1) fails.
  void FailOnce(std::string call, int time, std::uint32_t code = OutlookFailed) {
    failing_.insert_or_assign(std::move(call), Failure{code, time});
  }
  void Enter(const std::string& call);  // records, then throws when the call is to fail
  const std::vector<std::string>& Calls() const { return calls_; }
  bool Called(const std::string& call) const;

 private:
  struct Failure {
    std::uint32_t code;
    int time;  // 0: every time
  };
  std::map<std::string, Failure> failing_;
  std::vector<std::string> calls_;
};

class FakeObject {
 public:
  FakeObject(std::shared_ptr<OutlookScript> script, std::string name)
      : script_(std::move(script)), name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  OutlookScript& script() const { return *script_; }

 protected:
  void Enter(const char* member) const { script_->Enter(name_ + "." + member); }

 private:
  std::shared_ptr<OutlookScript> script_;
  std::string name_;
};

class FakeExchangeUser final : public outlook::ExchangeUser, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::string PrimarySmtpAddress() override;
  std::string primary_smtp_address;
};

class FakeAddressEntries;

class FakeAddressEntry final : public outlook::AddressEntry, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::string Type() override;
  std::string Address() override;
  std::string Name() override;
  std::string ID() override;
  std::shared_ptr<outlook::AddressEntries> Members() override;
  std::shared_ptr<outlook::ExchangeUser> GetExchangeUser() override;

  std::string type = "SMTP";
  std::string address;
  std::string display_name;
  std::string id;
  std::shared_ptr<FakeAddressEntries> members;      // null: Outlook gives no collection
  std::shared_ptr<FakeExchangeUser> exchange_user;  // null: Outlook gives none
};

class FakeAddressEntries final : public outlook::AddressEntries, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::int32_t Count() override;
  std::shared_ptr<outlook::AddressEntry> Item(std::int32_t index) override;
  std::vector<std::shared_ptr<FakeAddressEntry>> entries;
};

class FakeRecipient final : public outlook::Recipient, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::string Address() override;
  std::shared_ptr<outlook::AddressEntry> AddressEntry() override;
  std::string address;
  std::shared_ptr<FakeAddressEntry> entry;
};

class FakeRecipients final : public outlook::Recipients, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::int32_t Count() override;
  std::shared_ptr<outlook::Recipient> Item(std::int32_t index) override;
  bool ResolveAll() override;
  std::vector<std::shared_ptr<FakeRecipient>> recipients;
  bool all_resolved = true;
};

// Properties by schema name. Reading one that was never set fails as Outlook does, with
// outlook::PropertyNotFound.
class FakePropertyAccessor final : public outlook::PropertyAccessor, public FakeObject {
 public:
  using FakeObject::FakeObject;
  void SetProperty(std::string_view schema_name, const outlook::PropertyValue& value) override;
  std::string GetProperty(std::string_view schema_name) override;
  std::map<std::string, outlook::PropertyValue, std::less<>> properties;
};

class FakeAttachments final : public outlook::Attachments, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::int32_t Count() override;
  std::int32_t count = 0;
};

class FakeAccount final : public outlook::Account, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::string SmtpAddress() override;
  std::string smtp_address;
};

class FakeAccounts final : public outlook::Accounts, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::int32_t Count() override;
  std::shared_ptr<outlook::Account> Item(std::int32_t index) override;
  std::vector<std::shared_ptr<FakeAccount>> accounts;
};

class FakeNameSpace final : public outlook::NameSpace, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::shared_ptr<outlook::Accounts> Accounts() override;
  std::shared_ptr<FakeAccounts> accounts;
};

class FakeMailItem final : public outlook::MailItem, public FakeObject {
 public:
  using FakeObject::FakeObject;
  void Save() override;
  std::shared_ptr<outlook::Recipients> Recipients() override;
  std::string Body() override;
  std::shared_ptr<outlook::Attachments> Attachments() override;
  std::shared_ptr<outlook::PropertyAccessor> PropertyAccessor() override;
  std::shared_ptr<outlook::NameSpace> Session() override;
  void Send() override;

  std::shared_ptr<FakeRecipients> recipients;
  std::string body;
  std::shared_ptr<FakeAttachments> attachments;
  std::shared_ptr<FakePropertyAccessor> property_accessor;
  std::shared_ptr<FakeNameSpace> session;
  int saves = 0;
  int sends = 0;  // successful sends
};

class FakeAppointmentItem final : public outlook::AppointmentItem, public FakeObject {
 public:
  using FakeObject::FakeObject;
  void Save() override;
  std::shared_ptr<outlook::Recipients> Recipients() override;
  std::int32_t MeetingStatus() override;
  void Send() override;

  std::shared_ptr<FakeRecipients> recipients;
  std::int32_t meeting_status = 1;
  int saves = 0;
  int sends = 0;
};

class FakeMeetingItem final : public outlook::MeetingItem, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::string Body() override;
  std::shared_ptr<outlook::PropertyAccessor> PropertyAccessor() override;
  std::string body;
  std::shared_ptr<FakePropertyAccessor> property_accessor;
};

// An item of one kind, or of none of the three (a task request, a contact).
class FakeItem final : public outlook::Item {
 public:
  std::shared_ptr<outlook::MailItem> AsMailItem() override { return mail; }
  std::shared_ptr<outlook::AppointmentItem> AsAppointmentItem() override { return appointment; }
  std::shared_ptr<outlook::MeetingItem> AsMeetingItem() override { return meeting; }
  std::shared_ptr<FakeMailItem> mail;
  std::shared_ptr<FakeAppointmentItem> appointment;
  std::shared_ptr<FakeMeetingItem> meeting;
};

class FakeInspector final : public outlook::Inspector, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::shared_ptr<outlook::Item> CurrentItem() override;
  std::shared_ptr<FakeItem> item;
};

class FakeApplication final : public outlook::Application, public FakeObject {
 public:
  using FakeObject::FakeObject;
  std::shared_ptr<outlook::Inspector> ActiveInspector() override;
  std::shared_ptr<FakeInspector> inspector;
};

// Builds fakes that share one script, named by the test.
class FakeOutlook {
 public:
  std::shared_ptr<OutlookScript> script = std::make_shared<OutlookScript>();

  template <typename T>
  std::shared_ptr<T> Make(std::string name) {
    return std::make_shared<T>(script, std::move(name));
  }

  std::shared_ptr<FakeAddressEntry> SmtpEntry(std::string name, std::string address);
  std::shared_ptr<FakeRecipient> SmtpRecipient(std::string name, std::string address);
  // A mail item with an empty property accessor, no attachments, no recipients.
  std::shared_ptr<FakeMailItem> Mail(std::string name = "Mail");
  std::shared_ptr<FakeMeetingItem> Meeting(std::string name = "Meeting");
  // The application whose active inspector shows item.
  std::shared_ptr<FakeApplication> ShowingItem(std::shared_ptr<FakeItem> item);
};

}  // namespace brevado::testing
