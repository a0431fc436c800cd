// The add-in's fixed names and addresses. The list server, the messenger service and the
// information site stand under the reserved example domain: a deployer sets their own in the
// list server, the messenger's mail domain and the two site addresses below, and rebuilds.
#pragma once

#include <string_view>

namespace brevado {

inline constexpr std::string_view MessengerDomain = "messenger.morvane.example";
inline constexpr std::string_view MessengerSiteUrl = "https://messenger.morvane.example/";
inline constexpr std::string_view InfoSiteUrl = "https://www.morvane.example/";

// The list server, as the scheme and host that every list address on it starts with.
#define BREVADO_LIST_SERVER "https://lists.morvane.example"

inline constexpr std::string_view DefaultDomainListUrl = BREVADO_LIST_SERVER "/domains.txt";
inline constexpr std::string_view DefaultPrivacyListUrl = BREVADO_LIST_SERVER "/privacy.txt";

inline constexpr std::string_view SettingDomainBookLocation = "DomainBookLocation";
inline constexpr std::string_view SettingCheckRecipients = "CheckRecipients";
inline constexpr std::string_view SettingPrivacyKeywordsLocation = "PrivacyKeywordsLocation";
inline constexpr std::string_view SettingCheckPrivacyKeywords = "CheckPrivacyKeywords";
inline constexpr std::string_view SettingCheckAttachments = "CheckAttachments";
inline constexpr std::string_view SettingMarkSecuredEmailSend = "MarkSecuredEmailSend";
inline constexpr std::string_view SettingEnableConfiguration = "EnableConfiguration";
inline constexpr std::string_view SettingSendSecure = "SendSecure";

inline constexpr std::string_view DomainListCacheFile = "securedomains.dat";
inline constexpr std::string_view PrivacyListCacheFile = "privacykeywords.dat";

}  // namespace brevado
