#pragma once

// A stack that hands every call to the real one, for tests that watch what
// the echo client does on a real kernel: a subclass overrides the calls it
// observes and passes them on through TForwardingStack.

#include "sockets/IdStack.h"
#include "sockets/IdStackLinux.h"

#include <memory>

namespace ZdrTest {

class TForwardingStack : public TIdStack {
public:
  TForwardingStack() : FInner(CreateLinuxStack()) {}

  QString AddressToHostName(const QString &address) override { return FInner->AddressToHostName(address); }
  TIdLookupTicket StartAddressToHostName(const QString &address) override {
    return FInner->StartAddressToHostName(address);
  }
  bool AwaitAddressToHostName(TIdLookupTicket ticket, int ms, TIdHostNameOutcome &outcome) override {
    return FInner->AwaitAddressToHostName(ticket, ms, outcome);
  }
  void ForgetAddressToHostName(TIdLookupTicket ticket) override { FInner->ForgetAddressToHostName(ticket); }
  TIdStackSocketHandle OpenRawSocket(int protocol) override { return FInner->OpenRawSocket(protocol); }
  void SetSocketTtl(TIdStackSocketHandle handle, std::int32_t ttl) override { FInner->SetSocketTtl(handle, ttl); }
  void SendDatagram(TIdStackSocketHandle handle, const QString &address, int port, const std::uint8_t *data,
                    int length) override {
    FInner->SendDatagram(handle, address, port, data, length);
  }
  bool WaitReadable(TIdStackSocketHandle handle, int ms) override { return FInner->WaitReadable(handle, ms); }
  int ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) override {
    return FInner->ReceiveDatagram(handle, buffer, length);
  }
  void CloseRawSocket(TIdStackSocketHandle handle) override { FInner->CloseRawSocket(handle); }

protected:
  QString ResolveHost(const QString &host) override { return FInner->HostToAddress(host); }

private:
  std::unique_ptr<TIdStack> FInner;
};

} // namespace ZdrTest
