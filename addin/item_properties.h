// The few item properties the add-in reads and writes: the bypass header on mail and meeting
// items, the mark of a securely sent mail, and whether a mail has attachments. None of these
// routines throws: whatever Outlook reports, each gives a neutral result instead.
#pragma once

#include <string>
#include <string_view>

#include "addin/outlook.h"

namespace brevado {

// The internet header that tells the mail route how to deliver an item: "false" through the
// secure route, "true" past it. An item without it has not been decided on yet.
inline constexpr std::string_view SecBypassHeader = "x-morvane-secbypass";
inline constexpr std::string_view SecureRoute = "false";
inline constexpr std::string_view BypassRoute = "true";

// Writes the internet header name with value on the item; a null item or a failing write
// leaves the item as it was.
void SetMeetingHeader(outlook::MeetingItem* item, std::string_view name,
                      std::string_view value) noexcept;
void SetMailHeader(outlook::MailItem* item, std::string_view name, std::string_view value) noexcept;

// The bypass header's value; empty when the item is null, lacks it or cannot be read.
std::string GetMeetingSecBypass(outlook::MeetingItem* item) noexcept;
std::string GetMailSecBypass(outlook::MailItem* item) noexcept;

// Sets the mail's icon index to that of a securely sent mail; failures are skipped.
void MarkAsSecuredSent(outlook::MailItem* item) noexcept;

// True when the mail has at least one attachment; false when that cannot be read.
bool HasAttachments(outlook::MailItem* item) noexcept;

}  // namespace brevado
