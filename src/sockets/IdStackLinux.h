#pragma once

#include "sockets/IdStack.h"

#include <QByteArray>

#include <deque>
#include <map>
#include <mutex>

// The socket services over POSIX sockets and the system resolver. A thin
// layer: each call is one system call (or a short loop of them), and every
// Linux error leaves as EIdSocketError with its Windows Sockets number.
class TIdStackLinux : public TIdStack {
public:
  TIdStackLinux() = default;
  ~TIdStackLinux() override; // closes sockets that were never closed

  TIdStackLinux(const TIdStackLinux &) = delete;
  TIdStackLinux &operator=(const TIdStackLinux &) = delete;

  QString AddressToHostName(const QString &address) override;

  TIdStackSocketHandle OpenRawSocket(int protocol) override;
  void SetSocketTtl(TIdStackSocketHandle handle, std::int32_t ttl) override;
  void SendDatagram(TIdStackSocketHandle handle, const QString &address, int port,
                    const std::uint8_t *data, int length) override;
  bool WaitReadable(TIdStackSocketHandle handle, int ms) override;
  int ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) override;
  void CloseRawSocket(TIdStackSocketHandle handle) override;

protected:
  QString ResolveHost(const QString &host) override;

private:
  // What kind of kernel socket stands behind a handle. Without the right to
  // raw sockets an ICMP echo socket may be had instead, where the system
  // admits the user's group to them (net.ipv4.ping_group_range); its traffic
  // is turned into the datagrams a raw socket would give (IdPingDatagram).
  enum class TSocketKind { skRaw, skIcmpDatagram };

  struct TSocketEntry {
    TSocketKind Kind = TSocketKind::skRaw;
    // The time-to-live the socket was last given, -1 before the first.
    std::int32_t AppliedTtl = -1;
    // ICMP datagram sockets only: the request last sent, whose identifier
    // the replies and quotes get back, and errors already taken off the
    // socket's error queue, as datagrams, oldest first.
    QByteArray LastRequest;
    std::deque<QByteArray> Pending;
  };

  TSocketEntry *Entry(TIdStackSocketHandle handle); // FLock held; null when unknown
  TSocketKind KindOf(TIdStackSocketHandle handle);
  // Moves the ICMP errors waiting in the socket's error queue to Pending and
  // drops any other kind of entry. True when Pending then holds something.
  bool TakeQueuedErrors(TIdStackSocketHandle handle);
  int ReceiveEchoDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length);

  std::mutex FLock;
  std::map<TIdStackSocketHandle, TSocketEntry> FSockets;
};

std::unique_ptr<TIdStack> CreateLinuxStack();
