/*
 * Finds the sender's address by trying the mail's internet account name property first and then
 * the SMTP address of the session's first account, taking each only when it contains an "@". Each
 * lookup turns an Outlook error into empty text, so a failure moves on to the next source.
 */
#include "addin/sender_address.h"

#include "addin/outlook_required.h"

namespace brevado {
namespace {

using outlook::Required;

// Any "@" counts; the address's form is not checked further.
bool IsAddress(const std::string& text) { return text.find('@') != std::string::npos; }

std::string AccountName(outlook::MailItem& mail) {
  try {
    return Required(mail.PropertyAccessor()).GetProperty(InternetAccountNameProperty);
  } catch (const outlook::OutlookError&) {
    return {};
  }
}

// Only the first account is asked, whichever account the mail is in fact sent from.
std::string FirstAccountAddress(outlook::MailItem& mail) {
  try {
    const std::shared_ptr<outlook::Accounts> accounts = Required(mail.Session()).Accounts();
    if (Required(accounts).Count() > 0) return Required(accounts->Item(1)).SmtpAddress();
  } catch (const outlook::OutlookError&) {
  }
  return {};
}

}  // namespace

std::string GetSenderAddress(const std::shared_ptr<outlook::MailItem>& mail) {
  if (!mail) return {};
  std::string address = AccountName(*mail);
  if (!IsAddress(address)) address = FirstAccountAddress(*mail);
  // A value without "@" is cleared so that callers see empty text for an unknown sender.
  if (!IsAddress(address)) address.clear();
  return address;
}

}  // namespace brevado
