#include "tests/host/outlook_object_model.h"

#include <variant>

#include "core/win32/com_values.h"

namespace brevado::testing {

namespace {

// Outlook's item interfaces, as its documentation writes them.
IID InterfaceId(const wchar_t* text) {
  // Parsed once, when the namespace's constants below are initialized, before any test runs.
  IID id{};
  IIDFromString(text, &id);
  return id;
}
const IID MailItemInterface = InterfaceId(L"{00063034-0000-0000-C000-000000000046}");
const IID AppointmentItemInterface = InterfaceId(L"{00063033-0000-0000-C000-000000000046}");
const IID MeetingItemInterface = InterfaceId(L"{00063062-0000-0000-C000-000000000046}");

template <typename T>
void ReturnElement(VARIANT& result, const std::vector<T*>& elements, std::int32_t index) {
  // Item is 1-based, as Outlook's collections are: with 3 elements, index 1 gives elements[0],
  // index 3 gives elements[2], and index 0 or 4 throws. Checking `index < 1` first keeps a
  // negative index from being cast to a huge size_t.
  if (index < 1 || static_cast<std::size_t>(index) > elements.size()) {
    throw DispatchFailure{DISP_E_EXCEPTION, "Array index out of bounds."};
  }
  ReturnObject(result, elements[static_cast<std::size_t>(index - 1)]);
}

template <typename T>
std::int32_t CountOf(const std::vector<T*>& elements) {
  // Narrows the vector's size to the 32-bit integer that Count returns.
  return static_cast<std::int32_t>(elements.size());
}

// on_send runs before the count, so a DispatchFailure it throws leaves sends unchanged and fails
// the Send call; a Send with no on_send only counts.
void Sent(int& sends, const std::function<void()>& on_send) {
  if (on_send) on_send();
  ++sends;
}

}  // namespace

StandInExchangeUser::StandInExchangeUser(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddProperty(L"PrimarySmtpAddress", [this](VARIANT& r) { ReturnText(r, primary_smtp_address); });
}

StandInAddressEntry::StandInAddressEntry(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddProperty(L"Type", [this](VARIANT& r) { ReturnText(r, type); });
  AddProperty(L"Address", [this](VARIANT& r) { ReturnText(r, address); });
  AddProperty(L"Name", [this](VARIANT& r) { ReturnText(r, display_name); });
  AddProperty(L"ID", [this](VARIANT& r) { ReturnText(r, id); });
  // Gives the members field as it is at call time, which may be the very collection holding this
  // entry.
  AddProperty(L"Members", [this](VARIANT& r) { ReturnObject(r, members); });
  AddMethod(L"GetExchangeUser", 0,
            [this](const Arguments&, VARIANT& r) { ReturnObject(r, exchange_user); });
}

StandInAddressEntries::StandInAddressEntries(std::shared_ptr<DispatchJournal> journal,
                                             std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddProperty(L"Count", [this](VARIANT& r) { ReturnInteger(r, CountOf(entries)); });
  // Entries are held as plain pointers, so the model, not this collection, keeps them alive.
  AddItemMethod([this](std::int32_t index, VARIANT& r) { ReturnElement(r, entries, index); });
}

StandInRecipient::StandInRecipient(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddProperty(L"Address", [this](VARIANT& r) { ReturnText(r, address); });
  AddProperty(L"AddressEntry", [this](VARIANT& r) { ReturnObject(r, entry); });
}

StandInRecipients::StandInRecipients(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddProperty(L"Count", [this](VARIANT& r) { ReturnInteger(r, CountOf(recipients)); });
  AddItemMethod([this](std::int32_t index, VARIANT& r) { ReturnElement(r, recipients, index); });
  // Resolves nothing: it only reports all_resolved, which the test sets to make ResolveAll fail or
  // succeed.
  AddMethod(L"ResolveAll", 0,
            [this](const Arguments&, VARIANT& r) { ReturnBoolean(r, all_resolved); });
}

StandInPropertyAccessor::StandInPropertyAccessor(std::shared_ptr<DispatchJournal> journal,
                                                 std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  // Argument 0 is the schema name and argument 1 the value; a later SetProperty of the same name
  // replaces the earlier value, and may change it from text to integer or back.
  AddMethod(L"SetProperty", 2, [this](const Arguments& arguments, VARIANT&) {
    const VARIANT& value = arguments[1];
    // A by-reference string with a null pointer to its BSTR falls through to the type mismatch
    // below.
    if (value.vt == (VT_BSTR | VT_BYREF) && value.pbstrVal) {
      properties.insert_or_assign(arguments.Text(0), Utf8FromBstr(*value.pbstrVal));
    } else if (value.vt == VT_I4) {
      properties.insert_or_assign(arguments.Text(0), static_cast<std::int32_t>(value.lVal));
    } else {
      throw DispatchFailure{DISP_E_TYPEMISMATCH, {}};
    }
  });
  AddMethod(L"GetProperty", 1, [this](const Arguments& arguments, VARIANT& r) {
    const std::string schema_name = arguments.Text(0);
    const auto found = properties.find(schema_name);
    if (found == properties.end()) {
      throw DispatchFailure{DISP_E_EXCEPTION,
                            "The property \"" + schema_name + "\" is unknown or cannot be found.",
                            static_cast<HRESULT>(outlook::PropertyNotFound)};
    }
    // The variant holds only a string or a 32-bit integer, as SetProperty stores them, so std::get
    // on the integer cannot miss here.
    if (const auto* text = std::get_if<std::string>(&found->second)) {
      ReturnText(r, *text);
    } else {
      ReturnInteger(r, std::get<std::int32_t>(found->second));
    }
  });
}

StandInAttachments::StandInAttachments(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  // Count is a plain number the test sets; this collection has no Item, so attachments cannot be
  // enumerated.
  AddProperty(L"Count", [this](VARIANT& r) { ReturnInteger(r, count); });
}

StandInAccount::StandInAccount(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddProperty(L"SmtpAddress", [this](VARIANT& r) { ReturnText(r, smtp_address); });
}

StandInAccounts::StandInAccounts(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddProperty(L"Count", [this](VARIANT& r) { ReturnInteger(r, CountOf(accounts)); });
  AddItemMethod([this](std::int32_t index, VARIANT& r) { ReturnElement(r, accounts, index); });
}

StandInNameSpace::StandInNameSpace(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddProperty(L"Accounts", [this](VARIANT& r) { ReturnObject(r, accounts); });
}

StandInMailItem::StandInMailItem(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  // Registers the mail item's interface, so that a QueryInterface for it succeeds and the add-in
  // can tell a mail item from the other kinds.
  AddInterface(MailItemInterface);
  AddMethod(L"Save", 0, [this](const Arguments&, VARIANT&) { ++saves; });
  AddProperty(L"Recipients", [this](VARIANT& r) { ReturnObject(r, recipients); });
  AddProperty(L"Body", [this](VARIANT& r) { ReturnText(r, body); });
  AddProperty(L"Attachments", [this](VARIANT& r) { ReturnObject(r, attachments); });
  AddProperty(L"PropertyAccessor", [this](VARIANT& r) { ReturnObject(r, property_accessor); });
  AddProperty(L"Session", [this](VARIANT& r) { ReturnObject(r, session); });
  // Send does not check recipients or resolution; it only runs on_send and counts.
  AddMethod(L"Send", 0, [this](const Arguments&, VARIANT&) { Sent(sends, on_send); });
}

StandInAppointmentItem::StandInAppointmentItem(std::shared_ptr<DispatchJournal> journal,
                                               std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddInterface(AppointmentItemInterface);
  AddMethod(L"Save", 0, [this](const Arguments&, VARIANT&) { ++saves; });
  AddProperty(L"Recipients", [this](VARIANT& r) { ReturnObject(r, recipients); });
  // Starts at 1 from the header's default; the test sets other values to model other meeting
  // states.
  AddProperty(L"MeetingStatus", [this](VARIANT& r) { ReturnInteger(r, meeting_status); });
  AddMethod(L"Send", 0, [this](const Arguments&, VARIANT&) { Sent(sends, on_send); });
}

StandInMeetingItem::StandInMeetingItem(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  // A meeting item has no Save or Send: calling them fails as an unknown member would.
  AddInterface(MeetingItemInterface);
  AddProperty(L"Body", [this](VARIANT& r) { ReturnText(r, body); });
  AddProperty(L"PropertyAccessor", [this](VARIANT& r) { ReturnObject(r, property_accessor); });
}

StandInInspector::StandInInspector(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  AddProperty(L"CurrentItem", [this](VARIANT& r) { ReturnObject(r, item); });
}

StandInApplication::StandInApplication(std::shared_ptr<DispatchJournal> journal, std::string name)
    : DispatchObject(std::move(journal), std::move(name)) {
  // Gives the inspector as set at call time; the inspector's CurrentItem may be any of the item
  // kinds.
  AddMethod(L"ActiveInspector", 0,
            [this](const Arguments&, VARIANT& r) { ReturnObject(r, inspector); });
}

}  // namespace brevado::testing
