#include "core/safe_domains.h"

#include <algorithm>

#include "core/constants.h"
#include "core/text.h"

namespace brevado {

namespace {

std::string LowerDomain(std::string_view address) { return LowerAscii(ExtractDomain(address)); }

// Whether the domain is a whole entry of the list: a line taken without its line end (CR LF,
// LF or CR) and without the blanks and tabs that trail it. The empty domain is no entry, and
// the first line counts like any other.
bool IsListed(std::string_view domain, std::string_view list) {
  if (domain.empty()) return false;
  for (;;) {
    const auto end = list.find_first_of("\r\n");
    const std::string_view line = list.substr(0, end);
    // npos + 1 is 0: a line of blanks and tabs alone is empty.
    if (line.substr(0, line.find_last_not_of(" \t") + 1) == domain) return true;
    if (end == std::string_view::npos) return false;
    list.remove_prefix(end + 1);  // after CR LF an empty line, which no domain equals
  }
}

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
  for (const auto& address : addresses) {
    if (!IsListed(LowerDomain(address), domain_list)) unsafe.push_back(address);
  }
  return unsafe;
}

bool HasMessengerRecipient(const TExplodeArray& addresses) {
  return std::any_of(addresses.begin(), addresses.end(), [](const std::string& address) {
    return LowerDomain(address) == MessengerDomain;
  });
}

}  // namespace brevado
