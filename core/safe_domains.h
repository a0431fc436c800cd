// The safe-domain filter: which recipient addresses lie outside the domains of the
// safe-domain list, and whether one lies in the messenger service's own mail domain.
#pragma once

#include <string>
#include <string_view>

#include "core/string_arrays.h"

namespace brevado {

// Everything after the first "@", unchanged; an address without "@" trimmed.
std::string ExtractDomain(std::string_view address);

// The addresses, in order and unchanged, whose lower-cased domain is not a line of the list
// text (its line end and trailing blanks and tabs left off). An empty list text makes no
// address unsafe.
TExplodeArray GetUnsafeRecipients(const TExplodeArray& addresses, std::string_view domain_list);

// Whether some address's lower-cased domain is the messenger service's mail domain.
bool HasMessengerRecipient(const TExplodeArray& addresses);

}  // namespace brevado
