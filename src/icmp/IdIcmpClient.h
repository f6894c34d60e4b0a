#pragma once

#include "icmp/IdIcmpException.h"
#include "icmp/IdRawClient.h"
#include "icmp/IdReplyStatus.h"
#include "wire/IdIcmpEchoRequest.h"

#include <cstdint>
#include <functional>

using TOnReplyEvent = std::function<void(TIdComponent *ASender, const TReplyStatus &AReplyStatus)>;

// Milliseconds of the monotonic clock, modulo 2^32.
std::uint32_t CurrentTicks();
// (end - start) modulo 2^32, so a wrap between the readings still counts right.
std::uint32_t ElapsedTicks(std::uint32_t start, std::uint32_t end);

// One ICMP echo exchange at a time: SendEcho builds the request, sends it to
// Host, waits up to ReceiveTimeout for the answer that belongs to it and calls
// OnReply once with the outcome before it returns.
class TIdIcmpClient : public TIdRawClient {
  Q_OBJECT
public:
  explicit TIdIcmpClient(QObject *owner = nullptr);

  // sequence 0 keeps the counter; any other value replaces it.
  void SendEcho(const QString &data, std::uint16_t sequence = 0);

  TOnReplyEvent OnReply;

  const TReplyStatus &LastReply() const { return FLastReply; }
  std::uint16_t Sequence() const { return FSequence; }

  // The steps of SendEcho, public so tests can drive them one by one.
  void BuildEchoRequest(const QString &data);
  // The checksum read least significant byte first, like the request's
  // other fields.
  std::uint16_t EchoChecksum() const;
  TReplyStatus AwaitReply(int timeoutMs);
  bool ClassifyDatagram(int n, TReplyStatus &status);

private:
  // The echo goes to an IPv6 address: ICMPv6 socket and request, and the
  // ICMPv6 reading of what comes back. The protocol set for IPv4 is kept
  // for when an IPv4 address comes again.
  void UseFamilyOf(const QString &address);
  bool FIpv6 = false;
  std::int32_t FIpv4Protocol = 0;

  TIdIcmpEchoRequest FRequest;
  std::uint8_t FReceiveBuffer[IdIcmpReceiveBufferSize] = {};
  std::uint16_t FSequence = 3489;
  TReplyStatus FLastReply;
};
