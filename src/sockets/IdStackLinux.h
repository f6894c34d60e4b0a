#pragma once

#include "sockets/IdStack.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

class TIdIcmpv6Socket;
class TIdPingSocket;
class TIdRawSocketHelper;

// The socket services over POSIX sockets and the system resolver. Each call
// is one system call or a short loop of them (a wait resumed after a
// signal), with two jobs of its own: names go to the resolver in a form it
// cannot read as another name, and where raw sockets are refused an ICMP
// echo socket stands in, its traffic turned into raw datagrams by a
// TIdPingSocket chosen when the socket is opened. Every Linux error leaves
// as EIdSocketError with its Windows Sockets number.
//
// Raw sockets come from the raw-socket helper (TIdRawSocketHelper), which
// holds the right to open them so that this process never does; where
// there is no helper, or it lacks the right, the socket is opened here
// (which works for root), and failing that an echo socket stands in.
class TIdStackLinux : public TIdStack {
public:
  // Starts the helper installed with the program.
  TIdStackLinux();
  // Starts the helper at helperPath; none when it is empty.
  explicit TIdStackLinux(const std::string &helperPath);
  ~TIdStackLinux() override; // closes sockets that were never closed, ends the helper

  TIdStackLinux(const TIdStackLinux &) = delete;
  TIdStackLinux &operator=(const TIdStackLinux &) = delete;

  QString AddressToHostName(const QString &address) override;

  TIdStackSocketHandle OpenRawSocket(int protocol) override;
  void SetSocketTtl(TIdStackSocketHandle handle, std::int32_t ttl) override;
  void SendDatagram(TIdStackSocketHandle handle, const QString &address, int port, const std::uint8_t *data,
                    int length) override;
  bool WaitReadable(TIdStackSocketHandle handle, int ms) override;
  int ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) override;
  void CloseRawSocket(TIdStackSocketHandle handle) override;

protected:
  QString ResolveHost(const QString &host) override;

private:
  struct TSocketEntry {
    // The time-to-live the socket was last given, -1 before the first.
    std::int32_t AppliedTtl = -1;
    // Null for a raw socket. Shared so that a call on the socket keeps it
    // alive while another thread closes the handle.
    std::shared_ptr<TIdPingSocket> Ping;
    // Set for an ICMPv6 socket (raw or echo), which does its own traffic.
    std::shared_ptr<TIdIcmpv6Socket> V6;
  };

  std::shared_ptr<TIdPingSocket> PingSocket(TIdStackSocketHandle handle);
  std::shared_ptr<TIdIcmpv6Socket> Icmpv6Socket(TIdStackSocketHandle handle);
  // A raw socket from the helper, or opened here where the helper cannot
  // give one: -1 with errno as socket() leaves it. A helper that failed
  // raises its error.
  int OpenRawDescriptor(int protocol);

  const std::unique_ptr<TIdRawSocketHelper> FHelper;
  std::mutex FLock;
  std::map<TIdStackSocketHandle, TSocketEntry> FSockets;
};

std::unique_ptr<TIdStack> CreateLinuxStack();
