// A module ready for "Veilig Verzenden" and "Valideer" in either window: an item of that
// window in the active inspector with the recipients a test gives, the safe-domain list at its
// default address, the messages both windows show, and a table-driven scenario runner.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "addin/check_domain.h"
#include "addin/item_properties.h"
#include "addin/sender_address.h"
#include "core/constants.h"
#include "tests/addin/module_fixture.h"

namespace brevado::testing {

// Recipients' domains: on the list, the messenger service's own (also on the list), not on it.
inline const std::string OnList1 = "an@zorg.example";
inline const std::string OnList2 = "Piet@Zorg.Example";
inline const std::string Messenger = "loket@" + std::string(MessengerDomain);
inline const std::string OffList1 = "kees@elders.example";
inline const std::string OffList2 = "Bea@Elders.Example";

// Every line is an entry; a title in capitals matches no domain.
inline const std::string SafeDomainList =
    "Veilige domeinen\nzorg.example\n" + std::string(MessengerDomain) + "\n";

inline const ShownBox AllSafeNotice{
    "Alle geadresseerde(n) zijn veilig via het gesloten netwerk bereikbaar en ontvangen het "
    "e-mail bericht direct in de e-mail cliënt.",
    "Controle op geadresseerde(n) is uitgevoerd.", 0x40};
inline const ShownBox MissingListQuestion{
    "Lijst met veilige domeinen kan niet worden worden opgehaald, wilt u toch versturen?",
    "Controle op geadresseerde(n) kan niet worden uitgevoerd.", 0x34};
inline const ShownBox MissingListWarning{
    "Lijst met veilige domeinen kan niet worden worden opgehaald",
    "Controle op geadresseerde(n) kan niet worden uitgevoerd.", 0x30};

inline ShownBox UnresolvedWarning(const std::string& names) {
  return {
      "Van de volgende geadresseerde(n) kan het e-mail adres niet geverifieerd worden:\n\r\n\r" +
          names,
      "Niet alle email-adressen konden worden geverifieerd", 0x31};
}

inline constexpr int Ok = mb::IdOk;
inline constexpr int Cancel = mb::IdCancel;
inline constexpr int Yes = mb::IdYes;
inline constexpr int No = mb::IdNo;

constexpr CheckDomainMode Send = CheckDomainMode::Send;
constexpr CheckDomainMode Validate = CheckDomainMode::Validate;

// One click and what it is to show and do.
struct CheckCase {
  const char* name;
  CheckDomainMode mode = Send;
  bool check_domain_on_send = true;
  // The item's recipients: SMTP addresses, and display names of Exchange entries whose
  // address cannot be read.
  std::vector<std::string> recipients{};
  std::vector<std::string> unresolved{};
  bool list = true;              // false: no safe-domain list can be had
  const char* sender = nullptr;  // mail: the sending account's name; null: no sender known
  std::vector<int> answers{};    // one for each message box, in order
  ModalResult dialog_answer = ModalResult::Ok;

  std::vector<ShownBox> boxes{};
  std::vector<TExplodeArray> dialogs{};  // the addresses listed at each showing of the dialog
  bool fetched = true;                   // the list was asked for
  bool sent = false;                     // and headed for the secure route
};

inline void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

enum class Window { Mail, Meeting };

class CheckTest : public ModuleTest {
 protected:
  CheckTest() {
    module.HostMajorVersion = 16;  // Exchange entries are read
    access.CheckDomainOnSend() = true;
    list_platform.served[std::string(DefaultDomainListUrl)] = SafeDomainList;
  }

  // Puts a new item of the window's kind, without recipients, in the active inspector.
  void Show(Window window) {
    window_ = window;
    item_ = std::make_shared<FakeItem>();
    if (window == Window::Mail) {
      item_->mail = outlook.Mail("Mail");
    } else {
      item_->appointment = outlook.Make<FakeAppointmentItem>("Appointment");
      item_->appointment->recipients = outlook.Make<FakeRecipients>("Appointment.Recipients");
    }
    application_ = outlook.ShowingItem(item_);
    module.OutlookApp = application_;
  }

  FakeApplication& ShownApplication() { return *application_; }
  FakeItem& ShownItem() { return *item_; }

  FakeRecipients& Recipients() {
    return window_ == Window::Mail ? *item_->mail->recipients : *item_->appointment->recipients;
  }

  // Recipients are named R1, R2, ... in the order added.
  void AddRecipient(const std::string& address) {
    Recipients().recipients.push_back(outlook.SmtpRecipient(NextRecipientName(), address));
  }

  // An Exchange entry without members whose Exchange user cannot be had.
  void AddUnresolved(const std::string& display_name) {
    auto recipient = outlook.Make<FakeRecipient>(NextRecipientName());
    recipient->entry = outlook.Make<FakeAddressEntry>(recipient->name() + ".Entry");
    recipient->entry->type = "EX";
    recipient->entry->display_name = display_name;
    Recipients().recipients.push_back(std::move(recipient));
  }

  void SetSender(const std::string& account_name) {
    item_->mail->property_accessor->properties[std::string(InternetAccountNameProperty)] =
        account_name;
  }

  // Clicks "Veilig Verzenden" or "Valideer" in the window's group, as the ribbon does.
  void Click(Window window, CheckDomainMode mode) {
    RibbonTab& tab = window == Window::Mail ? module.adxRibbonTab1 : module.adxRibbonTab2;
    RibbonControl& split_button = tab.controls.at(0).controls.at(0);
    RibbonControl& validate_entry = split_button.controls.at(0).controls.at(0);
    (mode == Send ? split_button : validate_entry).on_click();
  }

  int Saves() const {
    return window_ == Window::Mail ? item_->mail->saves : item_->appointment->saves;
  }
  int Sends() const {
    return window_ == Window::Mail ? item_->mail->sends : item_->appointment->sends;
  }
  // The mail carries "false"; the meeting request that Outlook sends next is to get it.
  bool HeadedForTheSecureRoute() {
    return window_ == Window::Mail ? GetMailSecBypass(item_->mail.get()) == SecureRoute
                                   : access.SetSecureHeaderMeeting();
  }

  std::vector<TExplodeArray> DialogShowings(CheckDomainMode mode) const {
    std::vector<TExplodeArray> listed;
    for (const auto& showing : check_domain_view.showings) {
      EXPECT_EQ(showing.button1_visible, mode == Send);
      EXPECT_EQ(showing.button2_caption, mode == Send ? "Verzenden" : "Sluiten");
      listed.push_back(showing.memo1);
    }
    return listed;
  }

  void Run(Window window, const CheckCase& c) {
    access.CheckDomainOnSend() = c.check_domain_on_send;
    Show(window);
    for (const std::string& address : c.recipients) AddRecipient(address);
    for (const std::string& name : c.unresolved) AddUnresolved(name);
    if (!c.list) list_platform.served.clear();
    if (c.sender != nullptr) SetSender(c.sender);
    for (const int answer : c.answers) message_boxes.Answer(answer);
    check_domain_view.answer = c.dialog_answer;

    Click(window, c.mode);

    EXPECT_EQ(message_boxes.shown, c.boxes);
    EXPECT_EQ(DialogShowings(c.mode), c.dialogs);
    EXPECT_EQ(check_domain_view.freed, check_domain_view.created);
    EXPECT_EQ(!list_platform.downloads.empty(), c.fetched);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(Sends(), c.sent ? 1 : 0);
    EXPECT_EQ(HeadedForTheSecureRoute(), c.sent);
  }

 private:
  std::string NextRecipientName() {
    return "R" + std::to_string(Recipients().recipients.size() + 1);
  }

  Window window_ = Window::Mail;
  std::shared_ptr<FakeApplication> application_;
  std::shared_ptr<FakeItem> item_;
};

}  // namespace brevado::testing
