#include "addin/item_properties.h"

#include <cstdint>

namespace brevado {

namespace {

// Outlook's property accessor names a string-named property by its namespace, the property
// set's GUID in braces and the name. Internet headers live in PS_INTERNET_HEADERS, so the
// header travels with the sent message under the same name.
constexpr std::string_view InternetHeaderPrefix =
    "http://schemas.microsoft.com/mapi/string/{00020386-0000-0000-C000-000000000046}/";

// PR_ICON_INDEX, addressed by its tag; 272 is the icon of a message sent securely.
constexpr std::string_view IconIndexProperty =
    "http://schemas.microsoft.com/mapi/proptag/0x10800003";
constexpr std::int32_t SecuredSentIcon = 272;

std::string InternetHeaderProperty(std::string_view name) {
  std::string property(InternetHeaderPrefix);
  property += name;
  return property;
}

// Runs use on the item's property accessor, fetched afresh. A null item or accessor does
// nothing, and so does any failure: Outlook fails the read of a property the item lacks, and
// a write it refuses is skipped so that the send goes on.
template <typename ItemT, typename Use>
void WithPropertyAccessor(ItemT* item, Use use) noexcept {
  if (item == nullptr) return;
  try {
    if (const auto accessor = item->PropertyAccessor()) use(*accessor);
  } catch (...) {
  }
}

template <typename ItemT>
void SetHeader(ItemT* item, std::string_view name, std::string_view value) noexcept {
  WithPropertyAccessor(item, [&](outlook::PropertyAccessor& accessor) {
    accessor.SetProperty(InternetHeaderProperty(name), std::string(value));
  });
}

template <typename ItemT>
std::string GetSecBypass(ItemT* item) noexcept {
  std::string value;
  WithPropertyAccessor(item, [&](outlook::PropertyAccessor& accessor) {
    value = accessor.GetProperty(InternetHeaderProperty(SecBypassHeader));
  });
  return value;
}

}  // namespace

void SetMeetingHeader(outlook::MeetingItem* item, std::string_view name,
                      std::string_view value) noexcept {
  SetHeader(item, name, value);
}

void SetMailHeader(outlook::MailItem* item, std::string_view name,
                   std::string_view value) noexcept {
  SetHeader(item, name, value);
}

std::string GetMeetingSecBypass(outlook::MeetingItem* item) noexcept { return GetSecBypass(item); }

std::string GetMailSecBypass(outlook::MailItem* item) noexcept { return GetSecBypass(item); }

void MarkAsSecuredSent(outlook::MailItem* item) noexcept {
  WithPropertyAccessor(item, [](outlook::PropertyAccessor& accessor) {
    accessor.SetProperty(IconIndexProperty, SecuredSentIcon);
  });
}

bool HasAttachments(outlook::MailItem* item) noexcept {
  if (item == nullptr) return false;
  try {
    const auto attachments = item->Attachments();
    return attachments != nullptr && attachments->Count() > 0;
  } catch (...) {
    return false;
  }
}

}  // namespace brevado
