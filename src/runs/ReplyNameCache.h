#pragma once

// The reverse names of one run. Each answering address is looked up once,
// as soon as its first answer arrives, side by side with the run's echoes
// and with the other lookups (TIdStack::StartAddressToHostName); its later
// lines reuse the name, or the failure. A new run looks every address up
// again.

#include "sockets/IdLookupPool.h"

#include <QString>

#include <map>
#include <optional>

class TReplyNameCache {
public:
  TReplyNameCache() = default;
  ~TReplyNameCache(); // forgets lookups still under way
  TReplyNameCache(const TReplyNameCache &) = delete;
  TReplyNameCache &operator=(const TReplyNameCache &) = delete;

  void Clear();
  // Starts the lookup of address unless it has one already.
  void Start(const QString &address);
  // Whether address's lookup has ended; starts it if need be.
  bool Known(const QString &address);
  // The name, waiting for the lookup as long as it takes; nothing when the
  // lookup failed. Raises only when the socket services are gone.
  std::optional<QString> Name(const QString &address);

private:
  struct TEntry {
    TIdLookupTicket Ticket = 0;
    bool Ended = false;
    std::optional<QString> Name;
  };
  TEntry &Entry(const QString &address);
  // Waits up to ms for the entry's lookup to end; whether it has.
  bool Settle(TEntry &entry, int ms);

  std::map<QString, TEntry> FEntries;
};
