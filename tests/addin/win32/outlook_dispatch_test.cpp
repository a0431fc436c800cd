// The Outlook port over IDispatch, against the stand-in object model: the contract, and what
// only the adapter does (values of other types, failure messages, references released).
#include "addin/win32/outlook_dispatch.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/addin/outlook_port_contract.h"
#include "tests/host/outlook_object_model.h"

namespace brevado::testing {
namespace {

using outlook::OutlookError;

// After the test, every reference the adapter took must have been given back: once the model
// has released its own, no object may be left alive.
void ExpectAllReleased(std::unique_ptr<OutlookObjectModel>& model) {
  // The journal is copied before the model is dropped so that it can still count the objects left
  // alive afterwards.
  const auto journal = model->journal();
  model.reset();
  EXPECT_EQ(journal->LiveObjects(), 0) << "COM objects still referenced";
}

class StandInSide {
 public:
  using Application = StandInApplication;
  using Inspector = StandInInspector;
  using MailItem = StandInMailItem;
  using AppointmentItem = StandInAppointmentItem;
  using MeetingItem = StandInMeetingItem;
  using Recipients = StandInRecipients;
  using Recipient = StandInRecipient;
  using AddressEntry = StandInAddressEntry;
  using AddressEntries = StandInAddressEntries;
  using ExchangeUser = StandInExchangeUser;
  using PropertyAccessor = StandInPropertyAccessor;
  using Attachments = StandInAttachments;
  using NameSpace = StandInNameSpace;
  using Accounts = StandInAccounts;
  using Account = StandInAccount;

  StandInSide() = default;
  // Each contract test ends by checking that the adapter gave back every reference it took.
  ~StandInSide() { ExpectAllReleased(model_); }
  StandInSide(const StandInSide&) = delete;
  StandInSide& operator=(const StandInSide&) = delete;

  // The object is created inside the model, and the raw pointer stays usable while the model holds
  // it.
  template <typename T>
  T* Make(std::string name) {
    return model_->Make<T>(std::move(name));
  }
  void Fail(std::string call) { model_->Fail(std::move(call)); }
  // Points the inspector at the item directly, without going through the adapter.
  void Show(StandInInspector& inspector, DispatchObject* item) { inspector.item = item; }
  void ShowOtherItem(StandInInspector& inspector) {
    // StandInOtherItem is neither a mail, an appointment nor a meeting, so the adapter must report
    // it as another kind.
    inspector.item = Make<StandInOtherItem>("Item");
  }

  std::shared_ptr<outlook::Application> Port(StandInApplication* application) {
    // Wrapping the application is the only step that is specific to the adapter; everything below
    // it is reached through the port.
    return outlook::WrapApplication(application);
  }
  std::vector<std::string> Calls() const { return model_->journal()->Calls(); }

 private:
  std::unique_ptr<OutlookObjectModel> model_ = std::make_unique<OutlookObjectModel>();
};

// The shared contract suite is instantiated once here, and the generator names each test after the
// factory's name.
INSTANTIATE_TEST_SUITE_P(Dispatch, OutlookPortContract,
                         ::testing::Values(OutlookEnvironmentFactory{
                             "Dispatch",
                             [] { return std::make_unique<ScenarioEnvironment<StandInSide>>(); }}),
                         [](const auto& param) { return std::string(param.param.name); });

// A mail shown in the active inspector, with its property accessor, on a model of the test's
// own, for the cases the scenario cannot describe.
class OutlookDispatchTest : public ::testing::Test {
 protected:
  OutlookDispatchTest() {
    // The object names are the prefixes of the call names used with Fail and Called, so
    // "Item.Body" refers to mail_ and "Accessor" to its property accessor.
    application_ = model_->Make<StandInApplication>("Application");
    inspector_ = application_->inspector = model_->Make<StandInInspector>("Inspector");
    mail_ = model_->Make<StandInMailItem>("Item");
    inspector_->item = mail_;
    accessor_ = mail_->property_accessor = model_->Make<StandInPropertyAccessor>("Accessor");
  }
  // Also checks that the wrappers made by Mail() in the test released what they held.
  ~OutlookDispatchTest() override { ExpectAllReleased(model_); }

  std::shared_ptr<outlook::MailItem> Mail() {
    // Walks the whole chain on every call, so a changed inspector item is picked up by the next
    // call.
    return outlook::WrapApplication(application_)->ActiveInspector()->CurrentItem()->AsMailItem();
  }
  // The OutlookError that call throws, and its message.
  template <typename Call>
  OutlookError ErrorOf(Call&& call) {
    // Only an OutlookError is caught; any other exception escapes and fails the test.
    try {
      call();
    } catch (const OutlookError& error) {
      return error;
    }
    // When nothing is thrown, the failure is recorded and an empty error is returned so the
    // caller's checks can still run.
    ADD_FAILURE() << "no error";
    return OutlookError("");
  }
  template <typename Call>
  std::string FailureOf(Call&& call) {
    return ErrorOf(std::forward<Call>(call)).what();
  }

  // model_ is declared before the raw pointers, and the constructor body fills those pointers from
  // it.
  std::unique_ptr<OutlookObjectModel> model_ = std::make_unique<OutlookObjectModel>();
  StandInApplication* application_;
  StandInInspector* inspector_;
  StandInMailItem* mail_;
  StandInPropertyAccessor* accessor_;
};

TEST_F(OutlookDispatchTest, NullObjectsWrapAsNull) {
  EXPECT_EQ(outlook::WrapApplication(nullptr), nullptr);
  // A null object gives a null wrapper instead of an error.
  EXPECT_EQ(outlook::WrapItem(nullptr), nullptr);
}

// The item-send event hands the item over as IDispatch.
TEST_F(OutlookDispatchTest, ItemHandedOverAsIDispatchKnowsItsKind) {
  auto* meeting = model_->Make<StandInMeetingItem>("Meeting");
  meeting->body = "Overleg";
  auto* task = model_->Make<StandInOtherItem>("Task");

  const auto item = outlook::WrapItem(meeting);
  ASSERT_TRUE(item->AsMeetingItem());
  EXPECT_EQ(item->AsMeetingItem()->Body(), "Overleg");
  // A meeting answers as a meeting only, and the other item answers as none of the three kinds.
  EXPECT_EQ(item->AsMailItem(), nullptr);
  const auto other = outlook::WrapItem(task);
  EXPECT_EQ(other->AsMailItem(), nullptr);
  EXPECT_EQ(other->AsAppointmentItem(), nullptr);
  EXPECT_EQ(other->AsMeetingItem(), nullptr);
}

// An item whose query fails with something other than E_NOINTERFACE is another kind too.
class RefusingItem final : public DispatchObject {
 public:
  using DispatchObject::DispatchObject;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interface_id, void** object) override {
    // Only IUnknown and IDispatch succeed. Every other query clears the out pointer and fails with
    // E_UNEXPECTED rather than E_NOINTERFACE.
    if (interface_id == IID_IUnknown || interface_id == IID_IDispatch) {
      return DispatchObject::QueryInterface(interface_id, object);
    }
    *object = nullptr;
    return E_UNEXPECTED;
  }
};

TEST_F(OutlookDispatchTest, AFailedQueryIsAnotherKindOfItem) {
  const auto item = outlook::WrapItem(model_->Make<RefusingItem>("Refusing"));
  // The adapter treats any failed query as "not this kind" and gives null instead of throwing.
  EXPECT_EQ(item->AsMailItem(), nullptr);
  EXPECT_EQ(item->AsAppointmentItem(), nullptr);
  EXPECT_EQ(item->AsMeetingItem(), nullptr);
}

TEST_F(OutlookDispatchTest, GetPropertyGivesAnyValueAsText) {
  struct Case {
    const char* what;
    std::function<void(VARIANT&)> give;
    std::string text;
  };
  const Case cases[] = {
      {"empty", [](VARIANT& r) { r.vt = VT_EMPTY; }, ""},
      {"null", [](VARIANT& r) { r.vt = VT_NULL; }, ""},
      {"null string",
       [](VARIANT& r) {
         r.vt = VT_BSTR;
         r.bstrVal = nullptr;
       },
       ""},
      {"string", [](VARIANT& r) { ReturnText(r, "Privé \xF0\x9F\x94\x92"); },
       "Privé \xF0\x9F\x94\x92"},
      {"32-bit integer", [](VARIANT& r) { ReturnInteger(r, 272); }, "272"},
      {"16-bit integer",
       [](VARIANT& r) {
         r.vt = VT_I2;
         r.iVal = -5;
       },
       "-5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case registers a one-argument GetProperty afresh, and the lambda keeps its own copy of
    // the case's setter.
    accessor_->AddMethod(
        L"GetProperty", 1,
        [give = c.give](const DispatchObject::Arguments&, VARIANT& r) { give(r); });
    EXPECT_EQ(Mail()->PropertyAccessor()->GetProperty("x"), c.text);
  }
}

TEST_F(OutlookDispatchTest, ObjectsGivenAsEmptyOrNullAreNullPointers) {
  for (const VARTYPE type : {VT_EMPTY, VT_NULL}) {
    // An object property given as VT_EMPTY or VT_NULL means no object. A string where an object is
    // expected is an error.
    mail_->AddProperty(L"Recipients", [type](VARIANT& r) { r.vt = type; });
    EXPECT_EQ(Mail()->Recipients(), nullptr);
  }
  mail_->AddProperty(L"Recipients", [](VARIANT& r) { ReturnText(r, "geen object"); });
  EXPECT_THROW(Mail()->Recipients(), OutlookError);
}

TEST_F(OutlookDispatchTest, FailureMessageIsOutlooksDescriptionOrNamesTheCall) {
  // With DISP_E_EXCEPTION and a description, the message is that description word for word.
  model_->Fail("Item.Body", DISP_E_EXCEPTION, "Het item is verplaatst of verwijderd.");
  EXPECT_EQ(FailureOf([&] { Mail()->Body(); }), "Het item is verplaatst of verwijderd.");

  model_->Fail("Item.Save", E_FAIL);
  const std::string save = FailureOf([&] { Mail()->Save(); });
  // Without a description, the message names the interface and member (MailItem, not the object
  // name Item) followed by the HRESULT in hex. code() keeps that HRESULT.
  EXPECT_TRUE(save.starts_with("MailItem.Save failed (0x80004005)")) << save;
  EXPECT_EQ(ErrorOf([&] { Mail()->Save(); }).code(), static_cast<std::uint32_t>(E_FAIL));

  model_->Fail("Item.Send", RPC_E_CALL_REJECTED);
  const std::string send = FailureOf([&] { Mail()->Send(); });
  EXPECT_TRUE(send.starts_with("MailItem.Send failed (0x80010001)")) << send;
  EXPECT_EQ(mail_->sends, 0);

  mail_->AddProperty(L"Attachments", [](VARIANT&) {
    // DISP_E_EXCEPTION with an empty description falls back to naming the call.
    throw DispatchFailure{DISP_E_EXCEPTION, ""};  // an exception without a description
  });
  const std::string attachments = FailureOf([&] { Mail()->Attachments(); });
  EXPECT_TRUE(attachments.starts_with("MailItem.Attachments failed (0x80020009)")) << attachments;
}

TEST_F(OutlookDispatchTest, AMemberTheObjectLacksFails) {
  // Wraps an inspector as an application, so ActiveInspector is a name the object cannot resolve,
  // and the call fails with DISP_E_UNKNOWNNAME.
  const auto not_an_application = outlook::WrapApplication(inspector_);
  const std::string message = FailureOf([&] { not_an_application->ActiveInspector(); });
  EXPECT_TRUE(message.starts_with("Application.ActiveInspector failed (0x80020006)")) << message;
}

// Outlook's type library fixes the DISPIDs of each interface: a member is looked up once, and
// the DISPID serves every later call, on any object of the interface.
TEST_F(OutlookDispatchTest, LooksEachMemberUpOncePerInterface) {
  mail_->body = "Eerste";
  EXPECT_EQ(Mail()->Body(), "Eerste");
  // The count is taken after the first Body call has made its lookups; the later call on another
  // mail must add none.
  const long lookups = model_->journal()->NameLookups();

  auto* other = model_->Make<StandInMailItem>("Other");
  other->body = "Tweede";
  inspector_->item = other;
  EXPECT_EQ(Mail()->Body(), "Tweede");
  EXPECT_EQ(model_->journal()->NameLookups(), lookups);
}

// An application whose DISPIDs are not those of the others.
class RenumberedApplication final : public DispatchObject {
 public:
  static constexpr DISPID Offset = 1000;
  RenumberedApplication(std::shared_ptr<DispatchJournal> journal, std::string name)
      : DispatchObject(std::move(journal), std::move(name)) {
    AddMethod(L"ActiveInspector", 0,
              [](const Arguments&, VARIANT& r) { ReturnObject(r, nullptr); });
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID interface_id, LPOLESTR* names, UINT count,
                                          LCID locale, DISPID* ids) override {
    const HRESULT result = DispatchObject::GetIDsOfNames(interface_id, names, count, locale, ids);
    // Only the first name's DISPID is shifted, which covers a lookup of one name.
    if (SUCCEEDED(result)) ids[0] += Offset;
    return result;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID interface_id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override {
    // Undoing the shift gives the base its own numbering, so only DISPIDs this object handed out
    // resolve.
    return DispatchObject::Invoke(id - Offset, interface_id, locale, flags, parameters, result,
                                  exception, argument_error);
  }
};

// A DISPID remembered from other objects that an object does not know is never taken for
// another member: the object is asked for its own, and lacking the member it fails as such.
TEST_F(OutlookDispatchTest, ADispatchIdTheObjectDoesNotKnowIsAskedForAgain) {
  // Fills the cache with the DISPIDs of the ordinary application, inspector and mail.
  EXPECT_EQ(outlook::WrapApplication(application_)
                ->ActiveInspector()
                ->CurrentItem()
                ->AsMailItem()
                ->Body(),
            "");
  auto* renumbered = model_->Make<RenumberedApplication>("Renumbered");
  EXPECT_EQ(outlook::WrapApplication(renumbered)->ActiveInspector(), nullptr);
  // The renumbered object really received the call, so the cached DISPID was not reused as if it
  // were its own.
  EXPECT_TRUE(model_->journal()->Called("Renumbered.ActiveInspector"));
  // Going back to the ordinary application still works after the renumbered one has been asked.
  EXPECT_NE(outlook::WrapApplication(application_)->ActiveInspector(), nullptr);

  const auto not_an_application = outlook::WrapApplication(inspector_);
  const std::string message = FailureOf([&] { not_an_application->ActiveInspector(); });
  EXPECT_TRUE(message.starts_with("Application.ActiveInspector failed (0x80020006)")) << message;
}

}  // namespace
}  // namespace brevado::testing
