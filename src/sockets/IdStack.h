#pragma once

#include "sockets/IdLookupPool.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

using TIdStackSocketHandle = int;
constexpr TIdStackSocketHandle Id_INVALID_SOCKET = -1;

// The socket services every network component reaches through one shared
// object: TIdStackLinux over POSIX sockets and the system resolver in the
// program, a scripted network in tests (see SetFactory). Every failure
// raises EIdSocketError (or, for the two send texts, EIdException).
class TIdStack {
public:
  virtual ~TIdStack() = default;

  // "LOCALHOST" in any letter case gives "127.0.0.1"; a dotted quad (four
  // numbers 0-255, nothing after) comes back unchanged; anything else goes
  // to ResolveHost, except an IPv6 literal without a zone, which gives its
  // RFC 5952 text. A stack's ResolveHost gives a name's first IPv4 address,
  // and only for a name without one its first IPv6 address.
  QString HostToAddress(const QString &host);
  virtual QString AddressToHostName(const QString &address) = 0;

  // AddressToHostName side by side with the caller's other work: Start
  // returns at once; Await gives the name, or the error the lookup raised,
  // once the lookup has ended, waiting up to ms for that (0 only looks).
  // The stack here makes the lookup at once on the caller's thread; the
  // POSIX stack hands it to a few worker threads.
  virtual TIdLookupTicket StartAddressToHostName(const QString &address);
  virtual bool AwaitAddressToHostName(TIdLookupTicket ticket, int ms, TIdHostNameOutcome &outcome);
  virtual void ForgetAddressToHostName(TIdLookupTicket ticket);

  virtual TIdStackSocketHandle OpenRawSocket(int protocol) = 0;
  virtual void SetSocketTtl(TIdStackSocketHandle handle, std::int32_t ttl) = 0;
  virtual void SendDatagram(TIdStackSocketHandle handle, const QString &address, int port, const std::uint8_t *data,
                            int length) = 0;
  virtual bool WaitReadable(TIdStackSocketHandle handle, int ms) = 0;
  virtual int ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) = 0;
  virtual void CloseRawSocket(TIdStackSocketHandle handle) = 0;

  // Four dot-separated whole numbers 0 to 255 with nothing after them
  // (IdParseDottedQuad).
  static bool IsDottedQuad(const QString &text);

  // Usage count under a lock: the first TIdComponent brings the stack up,
  // the last takes it down. Acquire raises EIdException when the stack
  // cannot come up.
  static TIdStack *Acquire();
  static void Release();
  static TIdStack *Instance();

  // Tests install a factory (for a simulated network) before the first
  // component is made; an empty factory restores the real stack.
  using TFactory = std::function<std::unique_ptr<TIdStack>()>;
  static void SetFactory(TFactory factory);

protected:
  virtual QString ResolveHost(const QString &host) = 0;
  // The pool the lookups above go to: by default one without workers,
  // over AddressToHostName.
  TIdLookupPool &Lookups();
  void UseLookups(std::unique_ptr<TIdLookupPool> pool) { FLookups = std::move(pool); }

private:
  std::unique_ptr<TIdLookupPool> FLookups;
};

// GStack: the stack the components use while at least one exists.
inline TIdStack *GStack() { return TIdStack::Instance(); }
// The same for a call that needs it: one made while no component holds the
// stack up raises EIdSocketError 10050 (network down) rather than reaching
// through a null pointer.
TIdStack &GStackOrNetworkDown();
