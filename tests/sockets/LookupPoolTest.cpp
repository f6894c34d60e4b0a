// The reverse-lookup pool over a lookup the test controls: no more than its
// workers at once, every outcome under its own ticket, failures handed on,
// and outcomes nobody wants dropped.

#include "sockets/IdException.h"
#include "sockets/IdLookupPool.h"
#include "sockets/IdWinsockErrors.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// A lookup that holds every caller until Release, and fails for "fail".
class TGate {
public:
  QString Lookup(const QString &address) {
    std::unique_lock lock(FLock);
    FOpen.wait(lock, [this] { return FReleased; });
    if (address == QLatin1String("fail"))
      IdWinsock::RaiseSocketError(IdWinsock::WSANO_DATA);
    return QStringLiteral("name-of-") + address;
  }
  void Release() {
    std::lock_guard lock(FLock);
    FReleased = true;
    FOpen.notify_all();
  }

private:
  std::mutex FLock;
  std::condition_variable FOpen;
  bool FReleased = false;
};

// Waits for a lookup, bounded: 100 waits of 100 ms.
bool Collect(TIdLookupPool &pool, TIdLookupTicket ticket, TIdHostNameOutcome &outcome) {
  for (int k = 0; k < 100; ++k)
    if (pool.Await(ticket, 100, outcome))
      return true;
  return false;
}

TEST(LookupPool, AHandfulAtOnceEachOutcomeUnderItsTicket) {
  TGate gate;
  TIdLookupPool pool([&gate](const QString &address) { return gate.Lookup(address); }, 3);
  const QStringList addresses{"a", "b", "fail", "d", "e", "f", "g"};
  std::vector<TIdLookupTicket> tickets;
  for (const QString &address : addresses)
    tickets.push_back(pool.Start(address));
  TIdHostNameOutcome outcome;
  EXPECT_FALSE(pool.Await(tickets[0], 50, outcome)); // held at the gate
  gate.Release();

  for (std::size_t k = 0; k < tickets.size(); ++k) {
    SCOPED_TRACE(addresses[int(k)].toStdString());
    TIdHostNameOutcome got;
    ASSERT_TRUE(Collect(pool, tickets[k], got));
    if (addresses[int(k)] == QLatin1String("fail")) {
      ASSERT_TRUE(got.Error);
      try {
        std::rethrow_exception(got.Error);
      } catch (const EIdSocketError &error) {
        EXPECT_EQ(error.ErrorNumber(), IdWinsock::WSANO_DATA);
      }
    } else {
      EXPECT_FALSE(got.Error);
      EXPECT_EQ(got.Name, QStringLiteral("name-of-") + addresses[int(k)]);
    }
  }
  EXPECT_EQ(pool.MostAtOnce(), 3);
}

// A forgotten lookup is no longer known; the others still end.
TEST(LookupPool, ForgottenLookupIsDropped) {
  TGate gate;
  TIdLookupPool pool([&gate](const QString &address) { return gate.Lookup(address); }, 1);
  const TIdLookupTicket first = pool.Start("a");
  const TIdLookupTicket second = pool.Start("b");
  pool.Forget(second);
  gate.Release();
  TIdHostNameOutcome outcome;
  ASSERT_TRUE(Collect(pool, first, outcome));
  EXPECT_EQ(outcome.Name, QStringLiteral("name-of-a"));
  ASSERT_TRUE(pool.Await(second, 0, outcome));
  EXPECT_TRUE(outcome.Error);
}

// Without workers the lookup is made at once, on the caller's thread.
TEST(LookupPool, WithoutWorkersTheLookupIsMadeAtOnce) {
  int calls = 0;
  TIdLookupPool pool(
      [&calls](const QString &address) {
        ++calls;
        return address;
      },
      0);
  const TIdLookupTicket ticket = pool.Start("x");
  EXPECT_EQ(calls, 1);
  TIdHostNameOutcome outcome;
  ASSERT_TRUE(pool.Await(ticket, 0, outcome));
  EXPECT_EQ(outcome.Name, QStringLiteral("x"));
}

} // namespace
