// The add-in's fixed names and addresses. The list server, the messenger service and the
// information site stand under the reserved example domain: a deployer sets their own hosts
// in the four addresses and the messenger's mail domain below, and rebuilds.
#pragma once

#include <string_view>

namespace brevado {

inline constexpr std::string_view MessengerDomain = "messenger.morvane.example";
inline constexpr std::string_view MessengerSiteUrl = "https://messenger.morvane.example/";
inline constexpr std::string_view InfoSiteUrl = "https://www.morvane.example/";

inline constexpr std::string_view DefaultDomainListUrl =
    "https://lists.morvane.example/domains.txt";
inline constexpr std::string_view DefaultPrivacyListUrl =
    "https://lists.morvane.example/privacy.txt";

inline constexpr std::string_view SettingDomainBookLocation = "DomainBookLocation";
inline constexpr std::string_view SettingCheckRecipients = "CheckRecipients";
inline constexpr std::string_view SettingPrivacyKeywordsLocation = "PrivacyKeywordsLocation";
inline constexpr std::string_view SettingCheckPrivacyKeywords = "CheckPrivacyKeywords";
inline constexpr std::string_view SettingEnableConfiguration = "EnableConfiguration";
inline constexpr std::string_view SettingSendSecure = "SendSecure";

inline constexpr std::string_view DomainListCacheFile = "securedomains.dat";
inline constexpr std::string_view PrivacyListCacheFile = "privacykeywords.dat";

}  // namespace brevado
