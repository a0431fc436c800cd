#include "addin/recipient_collection.h"

#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "addin/outlook_required.h"

namespace brevado {
namespace {

using outlook::Required;

constexpr std::string_view SmtpType = "SMTP";
constexpr std::string_view ExchangeType = "EX";
constexpr std::string_view PersonalListType = "MAPIPDL";
// Outlook 2010: the first version whose Exchange entries the walk reads.
constexpr std::int32_t FirstExchangeVersion = 14;

// Fetches an address entry anew from Outlook; may give null.
using EntryFetch = std::function<std::shared_ptr<outlook::AddressEntry>()>;

// What tells a list again, since Outlook hands out a new object for the same entry at every
// fetch: the entry's ID. Where Outlook gives none (an empty ID, or a read that fails), the
// list's member count, address and name stand in; a part of those that cannot be read stays
// empty instead of ending the list, for the same list fails the same way each time.
using EntryId = std::string;
using LookAlike = std::tuple<std::int32_t, std::optional<std::string>, std::optional<std::string>>;
using ListIdentity = std::variant<EntryId, LookAlike>;

// An entry fetched anew, where the walk needs one: a null counts as a failing call.
std::shared_ptr<outlook::AddressEntry> FetchRequired(const EntryFetch& fetch) {
  std::shared_ptr<outlook::AddressEntry> entry = fetch();
  Required(entry);
  return entry;
}

template <typename Read>
std::optional<std::string> ReadOrNothing(const Read& read) {
  try {
    return read();
  } catch (const outlook::OutlookError&) {
    return std::nullopt;
  }
}

// A list being walked, and the index of the member it comes to next.
struct OpenList {
  std::shared_ptr<outlook::AddressEntry> list;
  ListIdentity identity;
  std::int32_t member_count;
  std::int32_t next_member = 1;
};

// One collection's walk over the recipients and the lists inside them. The lists are walked
// from a stack of their own rather than by recursion, so that lists nested however deep cannot
// exhaust the thread's stack; the order is that of the recursion, depth first in member order.
class RecipientWalk {
 public:
  RecipientWalk(std::int32_t host_major_version, TExplodeArray& all_recipients,
                std::string& unresolved_recipients)
      : host_major_version_(host_major_version),
        all_recipients_(all_recipients),
        unresolved_recipients_(unresolved_recipients) {}

  // Throws on the first failure that no inner guard catches; what was gathered stays.
  void CollectRecipients(outlook::Recipients& recipients) {
    const std::int32_t count = recipients.Count();
    for (std::int32_t index = 1; index <= count; ++index) {
      CollectRecipient(recipients.Item(index));
      WalkOpenLists();
    }
  }

 private:
  bool ReadsExchangeEntries() const { return host_major_version_ >= FirstExchangeVersion; }

  // A list it meets is opened, and walked once this returns.
  void CollectRecipient(const std::shared_ptr<outlook::Recipient>& recipient) {
    const EntryFetch entry = [&recipient] { return Required(recipient).AddressEntry(); };
    if (Required(entry()).Type() == SmtpType) {
      AddUniqueRecipient(Required(recipient).Address());
    } else if (Required(entry()).Type() == PersonalListType) {
      ExpandDistributionList(FetchRequired(entry));
    } else if (Required(entry()).Type() == ExchangeType && ReadsExchangeEntries()) {
      CollectExchangeEntry(entry, /*type_read_again=*/false);
    }
  }

  // Opens the list, whose members the walk then takes one by one, unless it is not to be
  // walked. Never throws: a failure ends this list's walk only.
  void ExpandDistributionList(std::shared_ptr<outlook::AddressEntry> list) {
    try {
      const std::int32_t count = Required(list->Members()).Count();
      std::optional<ListIdentity> identity = EnterList(*list, count);
      if (identity) open_lists_.push_back({std::move(list), std::move(*identity), count});
    } catch (const outlook::OutlookError&) {
      // The walk around this list goes on with its next entry.
    }
  }

  // Walks the open lists to their ends, the innermost first. A failure that no inner guard
  // catches ends the list whose member it was, and the walk around it goes on.
  void WalkOpenLists() {
    while (!open_lists_.empty()) {
      OpenList& current = open_lists_.back();
      if (current.next_member > current.member_count) {
        CloseListsUntil(open_lists_.size() - 1);
        continue;
      }
      const std::size_t open_around = open_lists_.size() - 1;
      const std::int32_t index = current.next_member++;
      // Held apart from the stack, which a member that is a list makes grow.
      const std::shared_ptr<outlook::AddressEntry> list = current.list;
      try {
        CollectMember([&list, index] { return Required(list->Members()).Item(index); });
      } catch (const outlook::OutlookError&) {
        CloseListsUntil(open_around);
      }
    }
  }

  // Closes the innermost open lists until remaining are left open.
  void CloseListsUntil(std::size_t remaining) {
    while (open_lists_.size() > remaining) {
      open_identities_.erase(open_lists_.back().identity);
      open_lists_.pop_back();
    }
  }

  // The list's identity when it is to be walked; nothing for a list met again inside itself,
  // which would never end. A list that Outlook identifies (by its ID, or else by an address,
  // which is unique to an Exchange list) is also walked only once per collection, however
  // many paths lead to it, so that shared lists cannot multiply the work. A list without
  // either is known only by its size and name, which another list may share: it is skipped
  // only inside a list alike, and walked again along every other path.
  std::optional<ListIdentity> EnterList(outlook::AddressEntry& list, std::int32_t member_count) {
    const ListIdentity identity = IdentityOf(list, member_count);
    const bool unique = IdentifiedByOutlook(identity);
    if (open_identities_.count(identity) || (unique && walked_lists_.count(identity)))
      return std::nullopt;
    open_identities_.insert(identity);
    if (unique) walked_lists_.insert(identity);
    return identity;
  }

  static bool IdentifiedByOutlook(const ListIdentity& identity) {
    if (std::holds_alternative<EntryId>(identity)) return true;
    const std::optional<std::string>& address = std::get<1>(std::get<LookAlike>(identity));
    return address && !address->empty();
  }

  static ListIdentity IdentityOf(outlook::AddressEntry& list, std::int32_t member_count) {
    std::optional<std::string> id = ReadOrNothing([&list] { return list.ID(); });
    if (id && !id->empty()) return std::move(*id);
    std::optional<std::string> address = ReadOrNothing([&list] { return list.Address(); });
    std::optional<std::string> name = ReadOrNothing([&list] { return list.Name(); });
    return LookAlike(member_count, std::move(address), std::move(name));
  }

  void CollectMember(const EntryFetch& member) {
    if (Required(member()).Type() == SmtpType) {
      AddUniqueRecipient(Required(member()).Address());
    } else if (Required(member()).Type() == ExchangeType) {
      if (ReadsExchangeEntries()) CollectExchangeEntry(member, /*type_read_again=*/true);
    } else if (Required(member()).Type() == PersonalListType) {
      ExpandDistributionList(FetchRequired(member));
    }
  }

  // An Exchange entry gives its members when it has any (the entry is opened as a list), else
  // its Exchange user's primary address; when that cannot be read, its name goes among the
  // unresolved.
  void CollectExchangeEntry(const EntryFetch& entry, bool type_read_again) {
    std::int32_t member_count = 0;
    try {
      member_count = Required(Required(entry()).Members()).Count();
      if (member_count > 0) ExpandDistributionList(FetchRequired(entry));
    } catch (const outlook::OutlookError&) {
      member_count = 0;
    }
    if (member_count > 0) return;
    if (type_read_again && Required(entry()).Type() != ExchangeType) return;

    const std::optional<std::string> address = ReadOrNothing(
        [&entry] { return Required(Required(entry()).GetExchangeUser()).PrimarySmtpAddress(); });
    if (address) {
      AddUniqueRecipient(*address);
    } else {
      AddUnresolvedRecipient(Required(entry()).Name());
    }
  }

  // The set keeps the test for an address already there constant-time on long lists.
  void AddUniqueRecipient(const std::string& address) {
    if (address.empty() || !collected_.insert(address).second) return;
    all_recipients_.push_back(address);
  }

  void AddUnresolvedRecipient(const std::string& name) {
    if (!unresolved_recipients_.empty()) unresolved_recipients_ += ", ";
    unresolved_recipients_ += name;
  }

  const std::int32_t host_major_version_;
  TExplodeArray& all_recipients_;
  std::string& unresolved_recipients_;
  std::unordered_set<std::string> collected_;
  std::vector<OpenList> open_lists_;        // the lists being walked, outermost first
  std::set<ListIdentity> open_identities_;  // their identities
  std::set<ListIdentity> walked_lists_;     // lists Outlook identifies, walked in this collection
};

}  // namespace

void CollectRecipients(const std::shared_ptr<outlook::Recipients>& recipients,
                       std::int32_t host_major_version, TExplodeArray& all_recipients,
                       std::string& unresolved_recipients) {
  all_recipients.clear();
  unresolved_recipients.clear();
  RecipientWalk walk(host_major_version, all_recipients, unresolved_recipients);
  try {
    walk.CollectRecipients(Required(recipients));
  } catch (const outlook::OutlookError&) {
    // The walk ends here; what it gathered stays.
  }
}

}  // namespace brevado
