#include "icmp/IdIcmpClient.h"

#include "sockets/IdAddressText.h"
#include "sockets/IdTicks.h"
#include "wire/IdByteOrder.h"

#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>

std::uint32_t CurrentTicks() { return static_cast<std::uint32_t>(IdTicks::ReadMilliseconds() & 0xFFFFFFFFu); }

std::uint32_t ElapsedTicks(std::uint32_t start, std::uint32_t end) { return end - start; }

TIdIcmpClient::TIdIcmpClient(QObject *owner) : TIdRawClient(owner) {
  Protocol(IPPROTO_ICMP);
  ReceiveTimeout(5000);
}

void TIdIcmpClient::SendEcho(const QString &data, std::uint16_t sequence) {
  if (sequence != 0)
    FSequence = sequence;
  BuildEchoRequest(data);
  const std::uint32_t start = CurrentTicks();
  const QString address = GStack()->HostToAddress(Host());
  UseFamilyOf(address);
  SendRaw(address, Port(), FRequest.Bytes().data(), IdIcmpRequestSize);
  // The outcome goes into FLastReply only once the echo has completed, so an
  // exception anywhere below leaves the previous echo's status in place.
  TReplyStatus reply = AwaitReply(ReceiveTimeout());
  const std::uint32_t elapsed = ElapsedTicks(start, CurrentTicks());
  EnsureSocket().CloseSocket();
  FLastReply = reply;
  FLastReply.RoundTripMs = elapsed;
  if (OnReply)
    OnReply(this, FLastReply);
  FSequence = static_cast<std::uint16_t>(FSequence + 1);
}

void TIdIcmpClient::BuildEchoRequest(const QString &data) {
  const auto identifier = static_cast<std::uint16_t>(::getpid() & 0xFFFF);
  const QByteArray bytes = data.toUtf8();
  FRequest = TIdIcmpEchoRequest::Build(identifier, FSequence, CurrentTicks(),
                                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void TIdIcmpClient::UseFamilyOf(const QString &address) {
  const bool ipv6 = IdAddressText::IsIpv6(address);
  if (ipv6 != FIpv6) {
    if (ipv6) {
      FIpv4Protocol = Protocol();
      Protocol(IPPROTO_ICMPV6);
    } else {
      Protocol(FIpv4Protocol);
    }
    FIpv6 = ipv6;
    // A socket of the other family may be open already (SetTimeToLive).
    Binding().CloseSocket();
  }
  if (FIpv6)
    IdToIcmpv6Echo(FRequest);
}

std::uint16_t TIdIcmpClient::EchoChecksum() const {
  // One's-complement sums do not mind byte order: the network-order checksum,
  // swapped, is the one computed over little-endian words.
  return IdByteOrder::Swap16(FRequest.ComputeChecksum());
}

TReplyStatus TIdIcmpClient::AwaitReply(int timeoutMs) {
  TReplyStatus status;
  std::fill(std::begin(FReceiveBuffer), std::end(FReceiveBuffer), std::uint8_t{0});
  // A negative time-out looks once, like 0: the wait never outlasts what it was given.
  timeoutMs = std::max(timeoutMs, 0);
  const std::uint32_t start = CurrentTicks();
  int remaining = timeoutMs;
  for (;;) {
    const int n = ReceiveRaw(FReceiveBuffer, IdIcmpReceiveBufferSize, remaining);
    if (ClassifyDatagram(n, status))
      return status;
    IdSetTimedOut(status, FSequence);
    const std::int64_t left = static_cast<std::int64_t>(timeoutMs) - ElapsedTicks(start, CurrentTicks());
    if (left <= 0)
      return status;
    remaining = static_cast<int>(left);
  }
}

bool TIdIcmpClient::ClassifyDatagram(int n, TReplyStatus &status) {
  // The request carries the counter's value; anything that is not the
  // answer to it, however odd, only lets the wait go on.
  TAwaitedEcho awaited = TAwaitedEcho::Of(FRequest);
  awaited.Sequence = FSequence;
  return IdJudgeDatagram(FIpv6 ? TIdFamily::Ipv6 : TIdFamily::Ipv4, FReceiveBuffer, n, awaited, status) ==
         TDatagramVerdict::dvAnswer;
}
