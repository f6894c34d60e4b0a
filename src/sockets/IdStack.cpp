/*
 * Keeps one process-wide TIdStack alive while components hold it: Acquire makes it from the test
 * factory or CreateLinuxStack on first use, Release destroys it on the last, and both run under
 * one mutex shared with SetFactory. Components read the current stack through an atomic pointer
 * without the lock, and GStackOrNetworkDown turns its absence into error 10050. The base class
 * also answers host text it can without a resolver and sends reverse lookups to a pool made on
 * first use.
 */
#include "sockets/IdStack.h"

#include "sockets/IdAddressText.h"
#include "sockets/IdException.h"
#include "sockets/IdWinsockErrors.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex GStackLock;
int GStackUsage = 0;
std::unique_ptr<TIdStack> GStackInstance;
// GStackInstance as the components read it, several times for every echo:
// written under the lock, read without it.
std::atomic<TIdStack *> GStackCurrent{nullptr};
TIdStack::TFactory GStackFactory;

} // namespace

std::unique_ptr<TIdStack> CreateLinuxStack(); // IdStackLinux.cpp

bool TIdStack::IsDottedQuad(const QString &text) { return IdAddressText::ParseDottedQuad(text).has_value(); }

QString TIdStack::HostToAddress(const QString &host) {
  if (host.compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("127.0.0.1");
  // A zoned IPv6 literal fails the test below and falls through to ResolveHost.
  if (IsDottedQuad(host))
    return host;
  // An IPv6 literal needs no resolver, except for its zone: only the stack
  // knows the interfaces.
  if (const auto literal = IdAddressText::ParseIpv6(host); literal && literal->Zone.empty())
    return IdAddressText::Ipv6(*literal);
  return ResolveHost(host);
}

TIdLookupPool &TIdStack::Lookups() {
  if (!FLookups)
    FLookups =
        std::make_unique<TIdLookupPool>([this](const QString &address) { return AddressToHostName(address); }, 0);
  return *FLookups;
}

TIdLookupTicket TIdStack::StartAddressToHostName(const QString &address) { return Lookups().Start(address); }

bool TIdStack::AwaitAddressToHostName(TIdLookupTicket ticket, int ms, TIdHostNameOutcome &outcome) {
  return Lookups().Await(ticket, ms, outcome);
}

void TIdStack::ForgetAddressToHostName(TIdLookupTicket ticket) { Lookups().Forget(ticket); }

TIdStack *TIdStack::Acquire() {
  std::lock_guard lock(GStackLock);
  if (GStackUsage == 0) {
    GStackInstance = GStackFactory ? GStackFactory() : CreateLinuxStack();
    // The release store publishes the finished object to the acquire load in Instance.
    GStackCurrent.store(GStackInstance.get(), std::memory_order_release);
  }
  ++GStackUsage;
  return GStackInstance.get();
}

void TIdStack::Release() {
  std::lock_guard lock(GStackLock);
  // The check above zero makes a Release without a matching Acquire do nothing rather than drive
  // the count negative.
  if (GStackUsage > 0 && --GStackUsage == 0) {
    // The shared pointer is cleared before the object is destroyed, so a load made after this sees
    // null.
    GStackCurrent.store(nullptr, std::memory_order_release);
    GStackInstance.reset();
  }
}

TIdStack *TIdStack::Instance() { return GStackCurrent.load(std::memory_order_acquire); }

TIdStack &GStackOrNetworkDown() {
  TIdStack *stack = GStack();
  if (stack == nullptr)
    IdWinsock::RaiseSocketError(IdWinsock::WSAENETDOWN);
  return *stack;
}

// A new factory is used only by the next Acquire that finds the count at zero; a stack already up
// keeps running.
void TIdStack::SetFactory(TFactory factory) {
  std::lock_guard lock(GStackLock);
  GStackFactory = std::move(factory);
}
