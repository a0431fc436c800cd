// The add-in module: the one object of the add-in inside Outlook. It holds the ribbon
// components, the settings snapshot the send-time checks read, and the state of the current
// recipient check. The host layer connects it to Outlook and raises its handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "addin/check_domain.h"
#include "addin/outlook.h"
#include "addin/ribbon.h"
#include "config/configuration.h"
#include "core/keyword_matcher.h"
#include "core/lists.h"
#include "core/settings_store.h"
#include "core/string_arrays.h"
#include "ui/message_boxes.h"

namespace brevado {

// What the module works with besides Outlook.
struct AddInServices {
  SettingsStore& settings;
  ListSource& lists;
  MessageBoxes& message_boxes;
  CheckDomainView& check_domain_view;
  ConfigurationView& configuration_view;
};

class TAddInModule {
 public:
  static constexpr std::string_view AddInName = "MorvaneBrevado";

  // Builds the ribbon components; every private field starts false, 0 or empty.
  explicit TAddInModule(AddInServices services);
  // The ribbon's handlers are bound to this object.
  TAddInModule(const TAddInModule&) = delete;
  TAddInModule& operator=(const TAddInModule&) = delete;

  // Set by the host layer before it raises adxCOMAddInModuleAddInInitialize.
  std::shared_ptr<outlook::Application> OutlookApp;
  std::int32_t HostMajorVersion = 0;
  // Set by the host layer once Office has loaded the ribbon; null until then.
  RibbonUi* ribbon_ui = nullptr;

  // Components, built by the constructor.
  RibbonTab adxRibbonTab1;          // the group on the mail compose tab
  RibbonTab adxRibbonTab2;          // the group on the appointment tab
  RibbonCommand adxRibbonCommand1;  // hook on InviteAttendees
  RibbonCommand adxRibbonCommand2;  // hook on CancelInvitation

  // Handlers. An exception that leaves one is the host layer's to show (AddInErrorText).
  void adxRibbonTab1Controls0Controls0Click();
  void adxCOMAddInModuleAddInInitialize();
  void adxRibbonTab2Controls0PropertyChanging(RibbonPropertyType property_type,
                                              RibbonPropertyValue& value);
  void adxRibbonTab2Controls0Controls0Click();
  // "Configuratie" in both groups.
  void adxRibbonTab1Controls0Controls0Controls0Controls1Click();
  void adxRibbonTab1Controls0Controls0Controls0Controls0Click();
  void adxOutlookAppEvents1ItemSend(const std::shared_ptr<outlook::Item>& item, bool& cancel);
  void adxRibbonTab2Controls0Controls0Controls0Controls0Click();
  void adxRibbonCommand1Action(bool pressed, bool& cancel);
  void adxRibbonCommand2Action(bool pressed, bool& cancel);

 private:
  friend class AddInModuleTestAccess;

  // Reads the settings snapshot, the organisation's values first. A step that throws leaves
  // the fields of the earlier steps updated and those of the later ones as they were.
  void LoadSettings();

  // The two branches of adxOutlookAppEvents1ItemSend.
  void MeetingItemSend(outlook::MeetingItem& meeting, bool& cancel);
  void MailItemSend(outlook::MailItem& mail, bool& cancel);
  // Whether an item that is not yet headed for the secure route is to take it: always with
  // SendSecure, else when the content check finds privacy hits in the body (read only then)
  // and the user answers Yes to the question.
  bool WantsSecureRoute(const std::function<std::string()>& read_body, std::string_view question,
                        std::string_view caption);
  // PrivacyKeyWords made ready for counting; made again only when the pattern has changed.
  const KeywordMatcher& PreparedKeywords();

  // The checks behind "Veilig Verzenden" (CheckDomainMode::Send) and "Valideer"
  // (CheckDomainMode::Validate) in each window.
  void CheckMail(CheckDomainMode mode);
  void CheckMeeting(CheckDomainMode mode);

  // The steps the checks share. Empties the check's state, takes the active inspector's item
  // as the kind that as_kind asks for, saves it, resolves and collects its recipients. Null
  // when there is no such item (nothing shown) or it has no recipient (after the message).
  template <typename ItemT>
  std::shared_ptr<ItemT> BeginRecipientCheck(std::shared_ptr<ItemT> (outlook::Item::*as_kind)(),
                                             std::string_view no_recipient_text);
  // Whether the check goes on past the unresolved names, if there are any.
  bool AcceptUnresolvedRecipients();
  // Holds AllRecipients against the list text: the all-safe notice, or the validation dialog
  // with the unsafe ones. False when the dialog in send mode was not closed with "Verzenden".
  bool CheckRecipientDomains(CheckDomainMode mode, std::string_view domain_list);
  // When no list can be had: whether to send all the same.
  bool AcceptMissingList(CheckDomainMode mode);
  // Sending asks the question, whose Yes goes on; validating shows the warning, the question
  // without its last part, and goes on.
  bool AskOrWarn(CheckDomainMode mode, std::string_view warning, std::string_view question_tail,
                 std::string_view caption);
  // Holds the address the mail goes out from against the list text.
  bool CheckSenderDomain(CheckDomainMode mode, const std::shared_ptr<outlook::MailItem>& mail,
                         std::string_view domain_list);

  // The InviteAttendees and CancelInvitation hooks: show or hide the appointment window's
  // group and have Office ask for its visibility again.
  void SetAppointmentGroupVisible(bool visible, bool& cancel);

  // Sets a control's Visible; a change makes Office ask for it again.
  void SetVisible(RibbonControl& control, bool visible);
  // Makes Office ask for the control's properties again, once the ribbon has loaded.
  void Invalidate(const RibbonControl& control);

  AddInServices services_;

  bool SetSecureHeaderMeeting = false;
  bool CheckDomainOnSend = false;
  bool CheckPrivacyKeywords = false;
  std::string PrivacyKeyWords;
  std::optional<KeywordMatcher> prepared_keywords_;
  bool SendSecure = false;
  std::int32_t CheckAttachments = 0;
  bool MarkSecuredSendEmails = false;
  TExplodeArray AllRecipients;
  TExplodeArray UnsafeRecipients;
  std::string UnresolvedRecipients;
};

// The text of the error box for an exception that left a handler.
std::string AddInErrorText(std::string_view message);

}  // namespace brevado
