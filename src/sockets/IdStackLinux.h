#pragma once

#include "sockets/IdStack.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>

class TIdEchoSocket;
class TIdProber;

// The socket services over POSIX sockets and the system resolver. Each call
// is one system call or a short loop of them (a wait resumed after a
// signal); names go to the resolver in a form it cannot read as another
// name. Every Linux error leaves as EIdSocketError with its Windows Sockets
// number.
//
// Each open socket is one TIdEchoSocket, chosen when it is opened, in this
// order for each family: the kernel's echo socket where
// net.ipv4.ping_group_range admits the user; a raw socket of our own where
// the process already may (root); a probe socket of the prober
// (TIdProber), started then; otherwise the raw socket's refusal (10013).
// Every later call is the socket's own.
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
  // socket, and a negative one raises 10009. Shared so that a call on the
  // socket keeps it alive while another thread closes the handle.
  std::shared_ptr<TIdEchoSocket> OpenSocket(TIdStackSocketHandle handle);

  const std::unique_ptr<TIdProber> FProber;
  std::mutex FLock;
  std::map<TIdStackSocketHandle, std::shared_ptr<TIdEchoSocket>> FSockets;
};

std::unique_ptr<TIdStack> CreateLinuxStack();
