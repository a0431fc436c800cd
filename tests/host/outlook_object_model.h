// A stand-in for Outlook's object model: real COM objects that answer the members the add-in
// calls, by name through IDispatch, and the item kinds by QueryInterface for Outlook's item
// interfaces. The classes and their fields mirror the scriptable fake (tests/fakes), so a
// scenario reads the same on both; a test keeps the object pointers to inspect afterwards
// what the add-in did (properties set, saves, sends) and reads the journal for the calls.
//
// The model owns every object it makes and releases them when it is destroyed; the links
// between objects are plain pointers, so a distribution list may contain itself. Objects that
// the add-in still holds then stay alive: DispatchJournal::LiveObjects() tells.
#pragma once

#include <wrl/client.h>

#include <functional>

#include "addin/outlook.h"
#include "tests/host/dispatch_object.h"

namespace brevado::testing {

class StandInExchangeUser final : public DispatchObject {
 public:
  StandInExchangeUser(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::string primary_smtp_address;
};

class StandInAddressEntries;

class StandInAddressEntry final : public DispatchObject {
 public:
  StandInAddressEntry(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::string type = "SMTP";
  std::string address;
  std::string display_name;
  std::string id;
  StandInAddressEntries* members = nullptr;      // null: Outlook gives no collection
  StandInExchangeUser* exchange_user = nullptr;  // null: Outlook gives none
};

class StandInAddressEntries final : public DispatchObject {
 public:
  StandInAddressEntries(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::vector<StandInAddressEntry*> entries;
};

class StandInRecipient final : public DispatchObject {
 public:
  StandInRecipient(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::string address;
  StandInAddressEntry* entry = nullptr;
};

class StandInRecipients final : public DispatchObject {
 public:
  StandInRecipients(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::vector<StandInRecipient*> recipients;
  bool all_resolved = true;
};

// Properties by schema name, as the add-in wrote them: a string only when it came by
// reference (VT_BSTR | VT_BYREF), an integer only as VT_I4; any other value is refused with
// DISP_E_TYPEMISMATCH. Reading one that was never set fails as Outlook does: an exception
// whose code is MAPI_E_NOT_FOUND.
class StandInPropertyAccessor final : public DispatchObject {
 public:
  StandInPropertyAccessor(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::map<std::string, outlook::PropertyValue, std::less<>> properties;
};

class StandInAttachments final : public DispatchObject {
 public:
  StandInAttachments(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::int32_t count = 0;
};

class StandInAccount final : public DispatchObject {
 public:
  StandInAccount(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::string smtp_address;
};

class StandInAccounts final : public DispatchObject {
 public:
  StandInAccounts(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::vector<StandInAccount*> accounts;
};

class StandInNameSpace final : public DispatchObject {
 public:
  StandInNameSpace(std::shared_ptr<DispatchJournal> journal, std::string name);
  StandInAccounts* accounts = nullptr;
};

// Answers QueryInterface for _MailItem.
class StandInMailItem final : public DispatchObject {
 public:
  StandInMailItem(std::shared_ptr<DispatchJournal> journal, std::string name);
  StandInRecipients* recipients = nullptr;
  std::string body;
  StandInAttachments* attachments = nullptr;
  StandInPropertyAccessor* property_accessor = nullptr;
  StandInNameSpace* session = nullptr;
  int saves = 0;
  int sends = 0;  // successful sends
  // What Outlook does while it sends the item, such as raising its item-send event. A
  // DispatchFailure thrown here fails the Send.
  std::function<void()> on_send;
};

// Answers QueryInterface for _AppointmentItem.
class StandInAppointmentItem final : public DispatchObject {
 public:
  StandInAppointmentItem(std::shared_ptr<DispatchJournal> journal, std::string name);
  StandInRecipients* recipients = nullptr;
  std::int32_t meeting_status = 1;
  int saves = 0;
  int sends = 0;
  std::function<void()> on_send;  // as for a mail item
};

// Answers QueryInterface for _MeetingItem.
class StandInMeetingItem final : public DispatchObject {
 public:
  StandInMeetingItem(std::shared_ptr<DispatchJournal> journal, std::string name);
  std::string body;
  StandInPropertyAccessor* property_accessor = nullptr;
};

// An item of none of the three kinds (a task request, a contact).
class StandInOtherItem final : public DispatchObject {
 public:
  using DispatchObject::DispatchObject;
};

class StandInInspector final : public DispatchObject {
 public:
  StandInInspector(std::shared_ptr<DispatchJournal> journal, std::string name);
  DispatchObject* item = nullptr;
};

// Not final: an end-to-end host may derive from it to add the application's events.
class StandInApplication : public DispatchObject {
 public:
  StandInApplication(std::shared_ptr<DispatchJournal> journal, std::string name);
  StandInInspector* inspector = nullptr;
};

class OutlookObjectModel {
 public:
  OutlookObjectModel() = default;
  ~OutlookObjectModel() = default;  // releases the model's reference on every object
  OutlookObjectModel(const OutlookObjectModel&) = delete;
  OutlookObjectModel& operator=(const OutlookObjectModel&) = delete;

  // A new object named name, owned by the model. The name is what the journal records
  // ("<name>.<Member>") and what Fail expects.
  template <typename T>
  T* Make(std::string name) {
    Microsoft::WRL::ComPtr<T> object = MakeComObject<T>(journal_, std::move(name));
    objects_.push_back(object);
    return object.Get();
  }

  // See DispatchJournal::Fail.
  void Fail(std::string call, HRESULT result = DISP_E_EXCEPTION, std::string description = {}) {
    journal_->Fail(std::move(call), result, std::move(description));
  }

  // Outlives the model, to count the objects still alive after it is gone.
  const std::shared_ptr<DispatchJournal>& journal() const { return journal_; }

 private:
  std::shared_ptr<DispatchJournal> journal_ = std::make_shared<DispatchJournal>();
  std::vector<Microsoft::WRL::ComPtr<DispatchObject>> objects_;
};

}  // namespace brevado::testing
