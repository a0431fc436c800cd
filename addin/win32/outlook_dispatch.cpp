/*
 * Adapts Outlook's COM objects to the port's outlook interfaces by calling them late-bound through
 * IDispatch. Every adapter derives privately from Adapted, which wraps a LateBound object and
 * turns each DispatchError into an OutlookError carrying Outlook's code. An object-valued result
 * is wrapped in the next adapter, so a walk such as Application, Inspector, Item, MailItem builds
 * one adapter per step. A null object gives a null adapter, not an error. DispatchItem alone uses
 * QueryInterface, to tell mail, appointment and meeting items apart.
 */
#include "addin/win32/outlook_dispatch.h"

#include <string_view>
#include <utility>

#include "core/win32/late_bound.h"

namespace brevado::outlook {

namespace {

using Microsoft::WRL::ComPtr;

// Outlook's item interfaces: _MailItem, _AppointmentItem, _MeetingItem.
constexpr IID MailItemInterface = {0x00063034, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID AppointmentItemInterface = {
    0x00063033, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID MeetingItemInterface = {0x00063062, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Each adapter serves one of Outlook's interfaces, whose DISPIDs Outlook's type library fixes:
// the adapter's type is the key to them, so each member is looked up once.
template <typename Adapter>
DispatchIds InterfaceIds;

// Passes the adapter's name and its type's shared DISPID cache to LateBound; a null pointer gives
// a null adapter, so an absent object is returned as null instead of throwing.
template <typename Adapter>
std::shared_ptr<Adapter> Wrap(ComPtr<IDispatch> object) {
  if (!object) return nullptr;
  return std::make_shared<Adapter>(
      LateBound(std::move(object), Adapter::InterfaceName, &InterfaceIds<Adapter>));
}

// A failure of a late-bound call, or of reading what it gave, is the port's OutlookError,
// with the code Outlook reported.
template <typename Body>
auto Translated(Body&& body) {
  // Only DispatchError is translated; any other exception passes through unchanged.
  try {
    return body();
  } catch (const DispatchError& error) {
    // The code is passed through bit for bit as unsigned, so a negative HRESULT keeps its bits.
    throw OutlookError(error.what(), static_cast<std::uint32_t>(error.code()));
  }
}

// What every adapter does with its object: read a property, call a method, take an element
// of a collection by its 1-based index, passed as a 32-bit integer (VT_I4), and read a
// result as the type the member gives.
class Adapted {
 public:
  explicit Adapted(LateBound object) : object_(std::move(object)) {}

 protected:
  Variant Get(std::wstring_view property) const {
    // The lambda captures by reference and runs at once inside Translated, so the references are
    // still valid when it uses them.
    return Translated([&] { return object_.Get(property); });
  }
  Variant Call(std::wstring_view method, std::span<Variant> arguments = {}) const {
    return Translated([&] { return object_.Call(method, arguments); });
  }
  // Get and TextOf translate separately, so both a failing read and a failing conversion arrive as
  // OutlookError.
  std::string Text(std::wstring_view property) const { return TextOf(Get(property)); }
  std::int32_t Integer(std::wstring_view property) const {
    // Get already translates its own failure; this wraps the conversion as well.
    return Translated([&] { return AsInteger(Get(property)); });
  }
  template <typename Adapter>
  std::shared_ptr<Adapter> Object(std::wstring_view property) const {
    return ObjectOf<Adapter>(Get(property));
  }
  template <typename Adapter>
  std::shared_ptr<Adapter> Element(std::int32_t index) const {
    // The index goes as VT_I4, and Outlook's collections count from 1, so Element(1) is the first
    // element.
    Variant arguments[] = {Variant(index)};
    return ObjectOf<Adapter>(Call(L"Item", arguments));
  }

  static std::string TextOf(Variant value) {
    return Translated([&] { return AsText(std::move(value)); });
  }
  static bool BooleanOf(Variant value) {
    return Translated([&] { return AsBoolean(std::move(value)); });
  }
  template <typename Adapter>
  static std::shared_ptr<Adapter> ObjectOf(Variant value) {
    // Wrap turns a null dispatch pointer from the conversion into a null adapter.
    return Wrap<Adapter>(Translated([&] { return AsObject(std::move(value)); }));
  }

  const LateBound& object() const { return object_; }

 private:
  LateBound object_;
};

class DispatchExchangeUser final : public ExchangeUser, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "ExchangeUser";
  using Adapted::Adapted;
  std::string PrimarySmtpAddress() override { return Text(L"PrimarySmtpAddress"); }
};

// Declared ahead because DispatchAddressEntry::Members returns it before its class is defined.
class DispatchAddressEntries;

class DispatchAddressEntry final : public AddressEntry, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "AddressEntry";
  using Adapted::Adapted;
  std::string Type() override { return Text(L"Type"); }
  std::string Address() override { return Text(L"Address"); }
  std::string Name() override { return Text(L"Name"); }
  std::string ID() override { return Text(L"ID"); }
  std::shared_ptr<AddressEntries> Members() override;
  std::shared_ptr<ExchangeUser> GetExchangeUser() override {
    // GetExchangeUser is a method, not a property, so it goes through Call.
    return ObjectOf<DispatchExchangeUser>(Call(L"GetExchangeUser"));
  }
};

class DispatchAddressEntries final : public AddressEntries, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "AddressEntries";
  using Adapted::Adapted;
  std::int32_t Count() override { return Integer(L"Count"); }
  std::shared_ptr<AddressEntry> Item(std::int32_t index) override {
    return Element<DispatchAddressEntry>(index);
  }
};

// Defined here because make_shared needs DispatchAddressEntries to be a complete type.
std::shared_ptr<AddressEntries> DispatchAddressEntry::Members() {
  return Object<DispatchAddressEntries>(L"Members");
}

class DispatchRecipient final : public Recipient, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "Recipient";
  using Adapted::Adapted;
  std::string Address() override { return Text(L"Address"); }
  // Qualified because, inside this class, the member named AddressEntry hides the type of that
  // name.
  std::shared_ptr<outlook::AddressEntry> AddressEntry() override {
    return Object<DispatchAddressEntry>(L"AddressEntry");
  }
};

class DispatchRecipients final : public Recipients, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "Recipients";
  using Adapted::Adapted;
  std::int32_t Count() override { return Integer(L"Count"); }
  std::shared_ptr<Recipient> Item(std::int32_t index) override {
    return Element<DispatchRecipient>(index);
  }
  // Outlook's boolean result is converted, and translated on failure.
  bool ResolveAll() override { return BooleanOf(Call(L"ResolveAll")); }
};

class DispatchPropertyAccessor final : public PropertyAccessor, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "PropertyAccessor";
  using Adapted::Adapted;

  // A string goes by reference, as Outlook's callers pass it; an integer as VT_I4.
  void SetProperty(std::string_view schema_name, const PropertyValue& value) override {
    // Declared before arguments so that it is destroyed after them; the by-reference Variant
    // points into it.
    Bstr text;  // outlives the arguments, which refer to it
    Variant arguments[] = {Variant(schema_name), Variant()};
    if (const auto* string = std::get_if<std::string>(&value)) {
      text = Bstr(*string);
      arguments[1] = Variant::ByReference(text);
    } else {
      // Any value that is not a string is read as std::int32_t.
      arguments[1] = Variant(std::get<std::int32_t>(value));
    }
    Call(L"SetProperty", arguments);
  }

  std::string GetProperty(std::string_view schema_name) override {
    Variant arguments[] = {Variant(schema_name)};
    // The property's value is read as text whatever type Outlook gives it.
    return TextOf(Call(L"GetProperty", arguments));
  }
};

class DispatchAttachments final : public Attachments, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "Attachments";
  using Adapted::Adapted;
  std::int32_t Count() override { return Integer(L"Count"); }
};

class DispatchAccount final : public Account, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "Account";
  using Adapted::Adapted;
  std::string SmtpAddress() override { return Text(L"SmtpAddress"); }
};

class DispatchAccounts final : public Accounts, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "Accounts";
  using Adapted::Adapted;
  std::int32_t Count() override { return Integer(L"Count"); }
  std::shared_ptr<Account> Item(std::int32_t index) override {
    return Element<DispatchAccount>(index);
  }
};

class DispatchNameSpace final : public NameSpace, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "NameSpace";
  using Adapted::Adapted;
  // Qualified for the same reason as the type: the member named Accounts hides it.
  std::shared_ptr<outlook::Accounts> Accounts() override {
    return Object<DispatchAccounts>(L"Accounts");
  }
};

class DispatchMailItem final : public MailItem, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "MailItem";
  using Adapted::Adapted;
  void Save() override { Call(L"Save"); }
  std::shared_ptr<outlook::Recipients> Recipients() override {
    return Object<DispatchRecipients>(L"Recipients");
  }
  std::string Body() override { return Text(L"Body"); }
  std::shared_ptr<outlook::Attachments> Attachments() override {
    return Object<DispatchAttachments>(L"Attachments");
  }
  std::shared_ptr<outlook::PropertyAccessor> PropertyAccessor() override {
    return Object<DispatchPropertyAccessor>(L"PropertyAccessor");
  }
  std::shared_ptr<NameSpace> Session() override { return Object<DispatchNameSpace>(L"Session"); }
  void Send() override { Call(L"Send"); }
};

class DispatchAppointmentItem final : public AppointmentItem, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "AppointmentItem";
  using Adapted::Adapted;
  void Save() override { Call(L"Save"); }
  std::shared_ptr<outlook::Recipients> Recipients() override {
    return Object<DispatchRecipients>(L"Recipients");
  }
  std::int32_t MeetingStatus() override { return Integer(L"MeetingStatus"); }
  void Send() override { Call(L"Send"); }
};

class DispatchMeetingItem final : public MeetingItem, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "MeetingItem";
  using Adapted::Adapted;
  std::string Body() override { return Text(L"Body"); }
  std::shared_ptr<outlook::PropertyAccessor> PropertyAccessor() override {
    return Object<DispatchPropertyAccessor>(L"PropertyAccessor");
  }
};

class DispatchItem final : public Item, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "Item";
  using Adapted::Adapted;
  std::shared_ptr<MailItem> AsMailItem() override {
    return Query<DispatchMailItem>(MailItemInterface);
  }
  std::shared_ptr<AppointmentItem> AsAppointmentItem() override {
    return Query<DispatchAppointmentItem>(AppointmentItemInterface);
  }
  std::shared_ptr<MeetingItem> AsMeetingItem() override {
    return Query<DispatchMeetingItem>(MeetingItemInterface);
  }

 private:
  // Outlook's item interfaces are dual, so what the query gives is called through IDispatch.
  // Only whether an interface came back tells the kind; the result code is not read.
  template <typename Adapter>
  std::shared_ptr<Adapter> Query(const IID& interface_id) const {
    ComPtr<IDispatch> typed;
    // The new ComPtr holds the reference that QueryInterface adds, and a failed query leaves the
    // pointer null, so Wrap then returns null for an item of another kind.
    object().get()->QueryInterface(interface_id, reinterpret_cast<void**>(typed.GetAddressOf()));
    return Wrap<Adapter>(std::move(typed));
  }
};

class DispatchInspector final : public Inspector, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "Inspector";
  using Adapted::Adapted;
  // Wrapped as a generic Item; callers narrow it with the As methods.
  std::shared_ptr<Item> CurrentItem() override { return Object<DispatchItem>(L"CurrentItem"); }
};

class DispatchApplication final : public Application, Adapted {
 public:
  static constexpr std::string_view InterfaceName = "Application";
  using Adapted::Adapted;
  std::shared_ptr<Inspector> ActiveInspector() override {
    // ActiveInspector is a method, so it goes through Call; a null result becomes a null adapter.
    return ObjectOf<DispatchInspector>(Call(L"ActiveInspector"));
  }
};

}  // namespace

std::shared_ptr<Application> WrapApplication(IDispatch* application) {
  // The ComPtr built from the raw pointer adds its own reference, so the caller's reference stays
  // its own.
  return Wrap<DispatchApplication>(application);
}

// Wraps a borrowed item in the same way; its kind is found later through the As methods.
std::shared_ptr<Item> WrapItem(IDispatch* item) { return Wrap<DispatchItem>(item); }

}  // namespace brevado::outlook
