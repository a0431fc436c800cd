#include "addin/recipient_collection.h"

#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>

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

// What Outlook tells of a list: its member count, address and name. Outlook hands out a new
// object for the same entry at every fetch, so this is the only way to know a list again. A
// part that cannot be read stays empty instead of ending the list: the same list fails the
// same way each time and is still known again.
using ListIdentity =
    std::tuple<std::int32_t, std::optional<std::string>, std::optional<std::string>>;

template <typename Read>
std::optional<std::string> ReadOrNothing(const Read& read) {
  try {
    return read();
  } catch (const outlook::OutlookError&) {
    return std::nullopt;
  }
}

// One collection's walk over the recipients and the lists inside them.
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
    for (std::int32_t index = 1; index <= count; ++index) CollectRecipient(recipients.Item(index));
  }

 private:
  bool ReadsExchangeEntries() const { return host_major_version_ >= FirstExchangeVersion; }

  void CollectRecipient(const std::shared_ptr<outlook::Recipient>& recipient) {
    const EntryFetch entry = [&recipient] { return Required(recipient).AddressEntry(); };
    if (Required(entry()).Type() == SmtpType) {
      AddUniqueRecipient(Required(recipient).Address());
    } else if (Required(entry()).Type() == PersonalListType) {
      ExpandDistributionList(Required(entry()));
    } else if (Required(entry()).Type() == ExchangeType && ReadsExchangeEntries()) {
      CollectExchangeEntry(entry, /*type_read_again=*/false);
    }
  }

  // Never throws: a failure ends this list's walk only.
  void ExpandDistributionList(outlook::AddressEntry& list) {
    std::optional<ListIdentity> entered;
    try {
      const std::int32_t count = Required(list.Members()).Count();
      entered = EnterList(list, count);
      if (!entered) return;
      for (std::int32_t index = 1; index <= count; ++index) {
        CollectMember([&list, index] { return Required(list.Members()).Item(index); });
      }
    } catch (const outlook::OutlookError&) {
      // The walk around this list goes on with its next entry.
    }
    if (entered) open_lists_.erase(*entered);
  }

  // The list's identity when it is to be walked; nothing for a list met again inside itself,
  // which would never end. A list with an address (an Exchange list's address is unique) is
  // also walked only once per collection, however many paths lead to it, so that shared lists
  // cannot multiply the work. A list without an address cannot be told apart from another of
  // the same name and size, so it is skipped only inside itself: no recipient goes unchecked
  // because two personal lists look alike.
  std::optional<ListIdentity> EnterList(outlook::AddressEntry& list, std::int32_t member_count) {
    std::optional<std::string> address = ReadOrNothing([&list] { return list.Address(); });
    std::optional<std::string> name = ReadOrNothing([&list] { return list.Name(); });
    const bool unique = address && !address->empty();
    ListIdentity identity(member_count, std::move(address), std::move(name));
    if (open_lists_.count(identity) || (unique && walked_lists_.count(identity))) {
      return std::nullopt;
    }
    open_lists_.insert(identity);
    if (unique) walked_lists_.insert(identity);
    return identity;
  }

  void CollectMember(const EntryFetch& member) {
    if (Required(member()).Type() == SmtpType) {
      AddUniqueRecipient(Required(member()).Address());
    } else if (Required(member()).Type() == ExchangeType) {
      if (ReadsExchangeEntries()) CollectExchangeEntry(member, /*type_read_again=*/true);
    } else if (Required(member()).Type() == PersonalListType) {
      ExpandDistributionList(Required(member()));
    }
  }

  // An Exchange entry gives its members when it has any, else its Exchange user's primary
  // address; when that cannot be read, its name goes among the unresolved.
  void CollectExchangeEntry(const EntryFetch& entry, bool type_read_again) {
    std::int32_t member_count = 0;
    try {
      member_count = Required(Required(entry()).Members()).Count();
      if (member_count > 0) ExpandDistributionList(Required(entry()));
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
  std::set<ListIdentity> open_lists_;    // the lists being walked, outermost first
  std::set<ListIdentity> walked_lists_;  // lists with an address, walked in this collection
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
