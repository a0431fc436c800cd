// The Outlook object model port: exactly the members the add-in calls. A call that Outlook
// fails throws OutlookError; an object that Outlook returns as null is a null pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace brevado::outlook {

class OutlookError : public std::runtime_error {
 public:
  // code: the error Outlook reported (an HRESULT); 0 where it reported none.
  explicit OutlookError(const std::string& message, std::uint32_t code = 0)
      : std::runtime_error(message), code_(code) {}
  std::uint32_t code() const { return code_; }

 private:
  std::uint32_t code_;
};

// What Outlook reports when a property accessor is asked for a property the item does not
// have (MAPI_E_NOT_FOUND): the one failure that tells that the property is absent.
inline constexpr std::uint32_t PropertyNotFound = 0x8004010F;

class AddressEntry;
class ExchangeUser;

class AddressEntries {
 public:
  virtual ~AddressEntries() = default;
  virtual std::int32_t Count() = 0;
  virtual std::shared_ptr<AddressEntry> Item(std::int32_t index) = 0;  // 1-based
};

class AddressEntry {
 public:
  virtual ~AddressEntry() = default;
  virtual std::string Type() = 0;  // "SMTP", "EX", "MAPIPDL", ...
  virtual std::string Address() = 0;
  virtual std::string Name() = 0;
  // The entry's unique identifier; an entry met along two paths gives the same one.
  virtual std::string ID() = 0;
  virtual std::shared_ptr<AddressEntries> Members() = 0;
  virtual std::shared_ptr<ExchangeUser> GetExchangeUser() = 0;
};

class ExchangeUser {
 public:
  virtual ~ExchangeUser() = default;
  virtual std::string PrimarySmtpAddress() = 0;
};

class Recipient {
 public:
  virtual ~Recipient() = default;
  virtual std::string Address() = 0;
  virtual std::shared_ptr<outlook::AddressEntry> AddressEntry() = 0;
};

class Recipients {
 public:
  virtual ~Recipients() = default;
  virtual std::int32_t Count() = 0;
  virtual std::shared_ptr<Recipient> Item(std::int32_t index) = 0;  // 1-based
  virtual bool ResolveAll() = 0;
};

// The value of PropertyAccessor.SetProperty: a string, or a 32-bit integer.
using PropertyValue = std::variant<std::string, std::int32_t>;

// Called late-bound by name on Outlook's side.
class PropertyAccessor {
 public:
  virtual ~PropertyAccessor() = default;
  virtual void SetProperty(std::string_view schema_name, const PropertyValue& value) = 0;
  // The value converted to text; an empty or null value gives the empty string.
  virtual std::string GetProperty(std::string_view schema_name) = 0;
};

class Attachments {
 public:
  virtual ~Attachments() = default;
  virtual std::int32_t Count() = 0;
};

class Account {
 public:
  virtual ~Account() = default;
  virtual std::string SmtpAddress() = 0;
};

class Accounts {
 public:
  virtual ~Accounts() = default;
  virtual std::int32_t Count() = 0;
  virtual std::shared_ptr<Account> Item(std::int32_t index) = 0;  // 1-based
};

class NameSpace {
 public:
  virtual ~NameSpace() = default;
  virtual std::shared_ptr<outlook::Accounts> Accounts() = 0;
};

class MailItem {
 public:
  virtual ~MailItem() = default;
  virtual void Save() = 0;
  virtual std::shared_ptr<outlook::Recipients> Recipients() = 0;
  virtual std::string Body() = 0;
  virtual std::shared_ptr<outlook::Attachments> Attachments() = 0;
  virtual std::shared_ptr<outlook::PropertyAccessor> PropertyAccessor() = 0;
  virtual std::shared_ptr<NameSpace> Session() = 0;
  virtual void Send() = 0;
};

class AppointmentItem {
 public:
  virtual ~AppointmentItem() = default;
  virtual void Save() = 0;
  virtual std::shared_ptr<outlook::Recipients> Recipients() = 0;
  virtual std::int32_t MeetingStatus() = 0;  // 1 (olMeeting): a meeting
  virtual void Send() = 0;
};

class MeetingItem {
 public:
  virtual ~MeetingItem() = default;
  virtual std::string Body() = 0;
  virtual std::shared_ptr<outlook::PropertyAccessor> PropertyAccessor() = 0;
};

// Any item Outlook hands over. Its kind is found by asking it for an item interface
// (_MailItem, _AppointmentItem, _MeetingItem); null means another kind of item. Asking never
// throws: a failed query is another kind.
class Item {
 public:
  virtual ~Item() = default;
  virtual std::shared_ptr<MailItem> AsMailItem() = 0;
  virtual std::shared_ptr<AppointmentItem> AsAppointmentItem() = 0;
  virtual std::shared_ptr<MeetingItem> AsMeetingItem() = 0;
};

class Inspector {
 public:
  virtual ~Inspector() = default;
  virtual std::shared_ptr<Item> CurrentItem() = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual std::shared_ptr<Inspector> ActiveInspector() = 0;
};

}  // namespace brevado::outlook
