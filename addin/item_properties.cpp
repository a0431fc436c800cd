#include "addin/item_properties.h"

#include <cstdint>
#include <memory>

#include "addin/outlook_required.h"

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

template <typename ItemT>
void SetHeader(ItemT* item, std::string_view name, std::string_view value) {
  if (item == nullptr) return;
  outlook::Required(item->PropertyAccessor())
      .SetProperty(InternetHeaderProperty(name), std::string(value));
}

template <typename ItemT>
std::optional<std::string> GetSecBypass(ItemT* item) noexcept {
  if (item == nullptr) return std::string();
  std::shared_ptr<outlook::PropertyAccessor> accessor;
  try {
    accessor = item->PropertyAccessor();
  } catch (...) {
  }
  if (accessor == nullptr) return std::nullopt;
  try {
    return accessor->GetProperty(InternetHeaderProperty(SecBypassHeader));
  } catch (const outlook::OutlookError& error) {
    if (error.code() == outlook::PropertyNotFound) return std::string();
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

void SetMeetingHeader(outlook::MeetingItem* item, std::string_view name, std::string_view value) {
  SetHeader(item, name, value);
}

void SetMailHeader(outlook::MailItem* item, std::string_view name, std::string_view value) {
  SetHeader(item, name, value);
}

std::optional<std::string> GetMeetingSecBypass(outlook::MeetingItem* item) noexcept {
  return GetSecBypass(item);
}

std::optional<std::string> GetMailSecBypass(outlook::MailItem* item) noexcept {
  return GetSecBypass(item);
}

// A mark that Outlook refuses is skipped so that the send goes on.
void MarkAsSecuredSent(outlook::MailItem* item) noexcept {
  if (item == nullptr) return;
  try {
    if (const auto accessor = item->PropertyAccessor()) {
      accessor->SetProperty(IconIndexProperty, SecuredSentIcon);
    }
  } catch (...) {
  }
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
