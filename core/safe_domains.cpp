#include "core/safe_domains.h"

#include <algorithm>

#include "core/constants.h"
#include "core/text.h"

namespace brevado {

namespace {
std::string LowerDomain(std::string_view address) { return LowerAscii(ExtractDomain(address)); }
}  // namespace

std::string ExtractDomain(std::string_view address) {
  if (const auto at = address.find('@'); at != std::string_view::npos) {
    return std::string(address.substr(at + 1));
  }
  return std::string(Trim(address));
}

TExplodeArray GetUnsafeRecipients(const TExplodeArray& addresses, std::string_view domain_list) {
  TExplodeArray unsafe;
  if (domain_list.empty()) return unsafe;
  std::string entry;
  for (const auto& address : addresses) {
    entry.assign(1, '\n');
    entry += LowerDomain(address);
    if (domain_list.find(entry) == std::string_view::npos) {
      unsafe.push_back(address);
    }
  }
  return unsafe;
}

bool HasMessengerRecipient(const TExplodeArray& addresses) {
  return std::any_of(addresses.begin(), addresses.end(), [](const std::string& address) {
    return LowerDomain(address) == MessengerDomain;
  });
}

}  // namespace brevado
