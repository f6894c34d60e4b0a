#pragma once

// A probe socket: the echo client's socket where only the prober may send.
// Each send is one request to the prober (the echo request as built, the
// destination, the time-to-live); what answers it comes back through the
// channel's pair and is received as a raw socket would have given it; a
// refusal or failure of the send comes the same way and is raised by the
// receive that reaches it (the send does not wait for the prober). Its
// poll descriptor is a descriptor of the pair of its own, so that several
// probe sockets, and sockets of other kinds, can be waited on at once.

#include "sockets/IdEchoSocket.h"

#include <cstdint>
#include <memory>

class TIdProbeChannel;

class TIdProberSocket : public TIdEchoSocket {
public:
  TIdProberSocket(std::shared_ptr<TIdProbeChannel> channel, int family);
  ~TIdProberSocket() override;
  TIdProberSocket(const TIdProberSocket &) = delete;
  TIdProberSocket &operator=(const TIdProberSocket &) = delete;

  int PollDescriptor() const override { return FPollDescriptor; }
  bool HasPending() override;
  bool TakeWakeUp(short revents) override;
  void SetTimeToLive(std::int32_t ttl) override;
  // Only a 52-byte echo request of the family goes: a longer one raises
  // "Package Size Too Big.", a shorter one 10022.
  void Send(const QString &address, int port, std::span<const std::uint8_t> bytes) override;
  int Receive(std::span<std::uint8_t> buffer) override;
  void Close() override;
  bool Recycle() override;

private:
  const std::shared_ptr<TIdProbeChannel> FChannel;
  const int FFamily;
  int FPollDescriptor = -1;
  int FSocket = 0;
  std::int32_t FTtl = 128;
};
