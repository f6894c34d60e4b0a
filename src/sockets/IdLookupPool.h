#pragma once

// Reverse name lookups side by side with the caller's other work: each goes
// to a small pool of worker threads, a handful at most at once, and its
// outcome waits under a ticket until the caller collects it. A trace can so
// look up the names of several routers while its echoes are in flight, and
// a slow resolver costs one lookup's time rather than one per line.
//
// The workers are detached and share only the pool's state: a lookup the
// resolver holds for seconds never holds up the end of the program, and
// its outcome, once nobody waits for it, is dropped.

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

using TIdLookupTicket = std::uint64_t;

// What a lookup came to: the name, or what the lookup raised.
struct TIdHostNameOutcome {
  QString Name;
  std::exception_ptr Error;
};

class TIdLookupPool {
public:
  // The lookup itself, raising EIdSocketError on failure; called on a
  // worker thread, so it must touch nothing but its argument.
  using TLookup = std::function<QString(const QString &address)>;

  // workers 0: every lookup is made at once, on the thread that starts it.
  TIdLookupPool(TLookup lookup, int workers);
  ~TIdLookupPool(); // lookups not yet begun are dropped
  TIdLookupPool(const TIdLookupPool &) = delete;
  TIdLookupPool &operator=(const TIdLookupPool &) = delete;

  TIdLookupTicket Start(const QString &address);
  // Whether the lookup has ended, waiting up to ms for it (0 only looks; the
  // wait goes through the blocking-call seam). Once it gives the outcome,
  // the ticket is done.
  bool Await(TIdLookupTicket ticket, int ms, TIdHostNameOutcome &outcome);
  // The caller no longer wants the outcome.
  void Forget(TIdLookupTicket ticket);

  // The most lookups that were under way at once (for tests).
  int MostAtOnce() const;

private:
  struct TState;
  // One worker: takes lookups off the queue until it is empty, then goes.
  static void Work(const std::shared_ptr<TState> &state);
  std::shared_ptr<TState> FState;
};
