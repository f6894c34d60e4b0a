#pragma once

#include "sockets/IdStack.h"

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
  // What kind of kernel socket stands behind a handle. Only raw sockets
  // exist so far; the kind is kept per handle so that other kinds can be
  // told apart on send and receive.
  enum class TSocketKind { skRaw };

  std::mutex FLock;
  std::map<TIdStackSocketHandle, TSocketKind> FSockets;
};

std::unique_ptr<TIdStack> CreateLinuxStack();
