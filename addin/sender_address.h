// The address a mail in the compose window will be sent from, for the sender check.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "addin/outlook.h"

namespace brevado {

// PidLidInternetAccountName (PSETID_Common, long id 0x8580, PT_UNICODE): the name of the account
// that sends the item, addressed by id as Outlook's property accessor expects.
inline constexpr std::string_view InternetAccountNameProperty =
    "http://schemas.microsoft.com/mapi/id/{00062008-0000-0000-C000-000000000046}/8580001F";

// The sending account's name when it holds an "@", else the SMTP address of the profile's first
// account when that holds an "@", else empty: no sender address is known. Returned as Outlook
// gives it. mail may be null; no failure leaves this function.
std::string GetSenderAddress(const std::shared_ptr<outlook::MailItem>& mail);

}  // namespace brevado
