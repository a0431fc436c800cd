// Turns the recipients of an item into the SMTP addresses that the recipient check holds
// against the safe-domain list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "addin/outlook.h"
#include "core/string_arrays.h"

namespace brevado {

// Replaces all_recipients with every non-empty SMTP address reachable through recipients, once
// each (exact comparison), in the order the walk first meets it: "SMTP" entries give their
// address, personal lists ("MAPIPDL") their members, and from Outlook version 14 on Exchange
// entries ("EX") their members or else their Exchange user's primary address. Replaces
// unresolved_recipients with the names of the Exchange entries whose address cannot be read,
// joined with ", ". A list met again inside itself is not walked again; a list that Outlook
// identifies (by its entry ID, or an Exchange list by its address) is walked once however many
// paths lead to it. Lists nested however deep are walked without deep recursion.
// A failing Outlook call ends only the part of the walk it belongs to; none leaves this
// function. recipients may be null.
void CollectRecipients(const std::shared_ptr<outlook::Recipients>& recipients,
                       std::int32_t host_major_version, TExplodeArray& all_recipients,
                       std::string& unresolved_recipients);

}  // namespace brevado
