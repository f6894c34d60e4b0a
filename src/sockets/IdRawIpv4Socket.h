#pragma once

// A raw IPv4 socket (SOCK_RAW) opened by this process, which the system
// grants only where the process already may (root, CAP_NET_RAW). What
// arrives comes with its IP header, as the echo client reads it; an ICMP
// socket lets only echo replies and errors in (IdApplyEchoFilter).

#include "sockets/IdEchoSocket.h"

#include <memory>

class TIdRawIpv4Socket : public TIdEchoSocket {
public:
  // Null, errno set, when the system refuses one.
  static std::shared_ptr<TIdRawIpv4Socket> Open(int protocol);

  explicit TIdRawIpv4Socket(int fd) : FFd(fd) {}
  TIdRawIpv4Socket(const TIdRawIpv4Socket &) = delete;
  TIdRawIpv4Socket &operator=(const TIdRawIpv4Socket &) = delete;

  int PollDescriptor() const override { return FFd; }
  bool HasPending() override { return false; }
  bool TakeWakeUp(short) override { return true; } // an error too: the receive reports it
  void SetTimeToLive(std::int32_t ttl) override;
  void Send(const QString &address, int port, std::span<const std::uint8_t> bytes) override;
  int Receive(std::span<std::uint8_t> buffer) override;
  void Close() override;
  bool Recycle() override;

private:
  const int FFd;
  std::int32_t FAppliedTtl = -1;
};
