/*
 * Keeps one reverse-name lookup per address in FEntries. Entry starts a lookup the first time an
 * address is asked for, and Settle waits on its ticket and records the outcome once. Known and
 * Name differ only in how long they wait, and Clear forgets unfinished tickets before dropping the
 * entries.
 */
#include "runs/ReplyNameCache.h"

#include "sockets/IdException.h"
#include "sockets/IdStack.h"

namespace {

// A long wait for a name is cut into waits of this many milliseconds.
constexpr int NameWaitMs = 1000;

} // namespace

TReplyNameCache::~TReplyNameCache() { Clear(); }

void TReplyNameCache::Clear() {
  // Only entries not yet Ended still hold a ticket the stack is working on.
  if (TIdStack *stack = GStack())
    for (const auto &[address, entry] : FEntries)
      if (!entry.Ended)
        stack->ForgetAddressToHostName(entry.Ticket);
  FEntries.clear();
}

TReplyNameCache::TEntry &TReplyNameCache::Entry(const QString &address) {
  auto found = FEntries.find(address);
  if (found == FEntries.end())
    found =
        FEntries.emplace(address, TEntry{GStackOrNetworkDown().StartAddressToHostName(address), false, std::nullopt})
            .first;
  return found->second;
}

void TReplyNameCache::Start(const QString &address) { Entry(address); }

bool TReplyNameCache::Settle(TEntry &entry, int ms) {
  if (entry.Ended)
    return true;
  TIdHostNameOutcome outcome;
  if (!GStackOrNetworkDown().AwaitAddressToHostName(entry.Ticket, ms, outcome))
    return false;
  entry.Ended = true;
  if (!outcome.Error)
    entry.Name = outcome.Name;
  return true;
}

bool TReplyNameCache::Known(const QString &address) { return Settle(Entry(address), 0); }

std::optional<QString> TReplyNameCache::Name(const QString &address) {
  TEntry &entry = Entry(address);
  // Waits in one-second slices until the lookup ends; a failed lookup also ends, leaving Name
  // empty.
  while (!Settle(entry, NameWaitMs)) {
  }
  return entry.Name;
}
