// The few item properties the add-in reads and writes: the bypass header on mail and meeting
// items, the mark of a securely sent mail, and whether a mail has attachments. Only a header
// write reports a failure: whatever else Outlook reports, each routine gives a neutral result.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "addin/outlook.h"

namespace brevado {

// The internet header that tells the mail route how to deliver an item: "false" through the
// secure route, "true" past it. An item without it has not been decided on yet.
inline constexpr std::string_view SecBypassHeader = "x-morvane-secbypass";
inline constexpr std::string_view SecureRoute = "false";
inline constexpr std::string_view BypassRoute = "true";

// Writes the internet header name with value on the item; a null item is left as it was.
// Throws OutlookError when Outlook gives no property accessor or fails the write.
void SetMeetingHeader(outlook::MeetingItem* item, std::string_view name, std::string_view value);
void SetMailHeader(outlook::MailItem* item, std::string_view name, std::string_view value);

// The bypass header's value: empty when the item is null or Outlook answers that it has no
// such property. Nothing when the read fails in any other way: the header may then hold
// anything, and must be left as it is.
std::optional<std::string> GetMeetingSecBypass(outlook::MeetingItem* item) noexcept;
std::optional<std::string> GetMailSecBypass(outlook::MailItem* item) noexcept;

// Sets the mail's icon index to that of a securely sent mail; failures are skipped.
void MarkAsSecuredSent(outlook::MailItem* item) noexcept;

// True when the mail has at least one attachment; false when that cannot be read.
bool HasAttachments(outlook::MailItem* item) noexcept;

}  // namespace brevado
