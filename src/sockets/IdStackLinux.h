#pragma once

#include "sockets/IdStack.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

class TIdEchoSocket;
class TIdProber;

// The socket services over POSIX sockets and the system resolver. Each call
// is one system call or a short loop of them (a wait resumed after a
// signal); names go to the resolver in a form it cannot read as another
// name. Every Linux error leaves as EIdSocketError with its Windows Sockets
// number.
//
// Each open socket is one TIdEchoSocket (see IdEchoSocket.h for the
// kinds). The way of sending is chosen at a family's first echo socket, in
// this order: the kernel's echo socket where net.ipv4.ping_group_range
// admits the user; a raw socket of our own where the process already may
// (root); a probe socket of the prober (TIdProber), started then;
// otherwise the raw socket's refusal (10013). The way is kept, and tried
// first, for as long as it opens sockets; when it fails the choice is made
// again. Every later call is the socket's own.
//
// A socket closed by its user is kept aside, options and all, a few of each
// family, and handed out again by the next open of that family and way,
// rid of whatever arrived meanwhile: an echo then costs no socket, option
// or close calls.
class TIdStackLinux : public TIdStack {
public:
  // The prober installed with the program.
  TIdStackLinux();
  // The prober at proberPath; none when it is empty.
  explicit TIdStackLinux(const std::string &proberPath);
  ~TIdStackLinux() override; // closes sockets that were never closed, ends the prober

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

  // The prober's process, -1 while none runs.
  pid_t ProberPid();

protected:
  QString ResolveHost(const QString &host) override;

private:
  // The socket behind a handle; null for none.
  std::shared_ptr<TIdEchoSocket> Socket(TIdStackSocketHandle handle);
  // The socket of a handle; one this stack did not open is taken for a raw
  // socket, and a negative one, or one closed and kept, raises 10009. Shared so that a call on the
  // socket keeps it alive while another thread closes the handle.
  std::shared_ptr<TIdEchoSocket> OpenSocket(TIdStackSocketHandle handle);

  // How a family's echoes are sent.
  enum class TWay { wyNone, wyEchoSocket, wyRawSocket, wyProber };
  struct TFamily {
    TWay Way = TWay::wyNone;
    // Sockets of that way closed by their users, ready to be used again.
    std::vector<std::shared_ptr<TIdEchoSocket>> Kept;
  };

  // A socket of the family opened the given way; null, errno set, when
  // that way refuses.
  std::shared_ptr<TIdEchoSocket> OpenWay(bool v6, TWay way);
  std::shared_ptr<TIdEchoSocket> OpenEchoSocket(bool v6);
  std::shared_ptr<TIdEchoSocket> KeptSocket(bool v6);
  // Whether the handle is that of a socket closed by its user and kept:
  // closed for every call.
  bool IsKept(TIdStackSocketHandle handle);
  bool IsKeptLocked(TIdStackSocketHandle handle) const; // FLock held

  const std::unique_ptr<TIdProber> FProber;
  std::mutex FLock;
  std::map<TIdStackSocketHandle, std::shared_ptr<TIdEchoSocket>> FSockets;
  // The open sockets of an echo protocol, by handle: their family and way.
  struct TEchoOf {
    bool V6;
    TWay Way;
  };
  std::map<TIdStackSocketHandle, TEchoOf> FEchoSockets;
  TFamily FFamilies[2]; // IPv4, IPv6
};

std::unique_ptr<TIdStack> CreateLinuxStack();
