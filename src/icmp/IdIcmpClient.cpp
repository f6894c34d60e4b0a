/*
 * TIdIcmpClient sends ICMP or ICMPv6 echo requests through its raw-socket base. It works either
 * one at a time, where SendEcho blocks until an answer or the time-out, or through tickets, where
 * StartEcho sends, AwaitEchoes waits and ReportEcho hands back the outcome. SendRequest builds
 * FRequest, which the matchers then read. FSequence advances after each echo. In-flight echoes
 * stay in FInFlight under their ticket until ReportEcho or AbandonEchoes removes them.
 */
#include "icmp/IdIcmpClient.h"

#include "sockets/IdAddressText.h"
#include "sockets/IdTicks.h"
#include "wire/IdByteOrder.h"

#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>

std::uint32_t CurrentTicks() { return static_cast<std::uint32_t>(IdTicks::ReadMilliseconds() & 0xFFFFFFFFu); }

// Unsigned subtraction survives wrap-around: start 0xFFFFFFF0 and end 0x10 give 32.
std::uint32_t ElapsedTicks(std::uint32_t start, std::uint32_t end) { return end - start; }

TIdIcmpClient::TIdIcmpClient(QObject *owner) : TIdRawClient(owner) {
  Protocol(IPPROTO_ICMP);
  ReceiveTimeout(5000);
}

// A sequence of 0 keeps the current counter. The start time is taken before the host is resolved,
// so resolution counts in the round trip. The family is chosen only after resolution, since it
// depends on the address.
std::uint32_t TIdIcmpClient::SendRequest(const QString &data, std::uint16_t sequence) {
  if (sequence != 0)
    FSequence = sequence;
  BuildEchoRequest(data);
  const std::uint32_t start = CurrentTicks();
  const QString address = GStack()->HostToAddress(Host());
  UseFamilyOf(address);
  SendRaw(address, Port(), FRequest.Bytes().data(), IdIcmpRequestSize);
  return start;
}

void TIdIcmpClient::SendEcho(const QString &data, std::uint16_t sequence) {
  const std::uint32_t start = SendRequest(data, sequence);
  // The outcome goes into FLastReply only once the echo has completed, so an
  // exception anywhere below leaves the previous echo's status in place.
  TReplyStatus reply = AwaitReply(ReceiveTimeout());
  const std::uint32_t elapsed = ElapsedTicks(start, CurrentTicks());
  // The socket is closed after each blocking echo.
  EnsureSocket().CloseSocket();
  FLastReply = reply;
  FLastReply.RoundTripMs = elapsed;
  if (OnReply)
    OnReply(this, FLastReply);
  // The cast wraps 65535 around to 0.
  FSequence = static_cast<std::uint16_t>(FSequence + 1);
}

void TIdIcmpClient::BuildEchoRequest(const QString &data) {
  const auto identifier = static_cast<std::uint16_t>(::getpid() & 0xFFFF);
  const QByteArray bytes = data.toUtf8();
  FRequest = TIdIcmpEchoRequest::Build(identifier, FSequence, CurrentTicks(),
                                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The IPv4 protocol is saved on the switch to IPv6, so the switch back restores it. The ICMPv6
// conversion runs on every send, because BuildEchoRequest rebuilt FRequest in ICMP form.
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

// After each datagram that is not the answer, the status is marked as timed out and the wait
// shrinks to what is left. With a 5000 ms time-out and a stray at 1200 ms, the next wait is 3800
// ms.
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
    // Signed 64 bits, so time past the time-out reads as negative.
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
  // The awaited sequence is FSequence, in place of whatever Of took from the request.
  awaited.Sequence = FSequence;
  return IdJudgeDatagram(FIpv6 ? TIdFamily::Ipv6 : TIdFamily::Ipv4, FReceiveBuffer, n, awaited, status) ==
         TDatagramVerdict::dvAnswer;
}

// Sends without waiting. The outcome is preset to timed out, so expiry only has to mark the echo
// final.
TIdIcmpClient::TEchoTicket TIdIcmpClient::StartEcho(const QString &data, std::uint16_t sequence) {
  TEchoInFlight echo;
  echo.Start = SendRequest(data, sequence);
  echo.Awaited = TAwaitedEcho::Of(FRequest);
  echo.Awaited.Sequence = FSequence;
  echo.Ipv6 = FIpv6;
  echo.Deadline = IdTicks::ReadMilliseconds() + static_cast<std::uint64_t>(std::max(ReceiveTimeout(), 0));
  IdSetTimedOut(echo.Outcome, FSequence);
  FInFlight.emplace(++FLastTicket, echo);
  FSequence = static_cast<std::uint16_t>(FSequence + 1);
  return FLastTicket;
}

// Returns as soon as any echo turns final, by answer or expiry, or when ms has passed. Each
// receive waits only until the nearest pending deadline.
void TIdIcmpClient::AwaitEchoes(int ms) {
  const std::uint64_t until = IdTicks::ReadMilliseconds() + static_cast<std::uint64_t>(std::max(ms, 0));
  for (;;) {
    if (ExpireInFlight())
      return;
    const std::uint64_t now = IdTicks::ReadMilliseconds();
    std::uint64_t wake = until;
    for (const auto &entry : FInFlight)
      if (!entry.second.Final)
        wake = std::min(wake, entry.second.Deadline);
    const int n = ReceiveRaw(FReceiveBuffer, IdIcmpReceiveBufferSize, wake > now ? static_cast<int>(wake - now) : 0);
    if (n > 0 && AnswerInFlight(n))
      return;
    if (IdTicks::ReadMilliseconds() >= until)
      return;
  }
}

// A datagram settles at most one echo, the first that matches.
bool TIdIcmpClient::AnswerInFlight(int n) {
  for (auto &[ticket, echo] : FInFlight) {
    if (echo.Final)
      continue;
    TReplyStatus status;
    if (IdJudgeDatagram(echo.Ipv6 ? TIdFamily::Ipv6 : TIdFamily::Ipv4, FReceiveBuffer, n, echo.Awaited, status) ==
        TDatagramVerdict::dvAnswer) {
      echo.Outcome = status;
      echo.Outcome.RoundTripMs = ElapsedTicks(echo.Start, CurrentTicks());
      echo.Final = true;
      return true;
    }
  }
  return false;
}

bool TIdIcmpClient::ExpireInFlight() {
  const std::uint64_t now = IdTicks::ReadMilliseconds();
  bool expired = false;
  for (auto &[ticket, echo] : FInFlight) {
    if (echo.Final || now < echo.Deadline)
      continue;
    echo.Outcome.RoundTripMs = ElapsedTicks(echo.Start, CurrentTicks());
    echo.Final = true;
    expired = true;
  }
  return expired;
}

bool TIdIcmpClient::EchoFinal(TEchoTicket ticket) const {
  const auto found = FInFlight.find(ticket);
  return found != FInFlight.end() && found->second.Final;
}

const TReplyStatus &TIdIcmpClient::EchoOutcome(TEchoTicket ticket) const {
  static const TReplyStatus none;
  const auto found = FInFlight.find(ticket);
  return found == FInFlight.end() ? none : found->second.Outcome;
}

// Returns -1 when nothing is pending and 0 when an echo is already due.
int TIdIcmpClient::NextEchoDeadline() const {
  const std::uint64_t now = IdTicks::ReadMilliseconds();
  std::int64_t next = -1;
  for (const auto &entry : FInFlight) {
    if (entry.second.Final)
      continue;
    const auto left = static_cast<std::int64_t>(entry.second.Deadline > now ? entry.second.Deadline - now : 0);
    next = next < 0 ? left : std::min(next, left);
  }
  return static_cast<int>(next);
}

// Only a final echo is reported. Erasing its ticket means EchoOutcome then returns the default
// status for it.
void TIdIcmpClient::ReportEcho(TEchoTicket ticket) {
  const auto found = FInFlight.find(ticket);
  if (found == FInFlight.end() || !found->second.Final)
    return;
  FLastReply = found->second.Outcome;
  FInFlight.erase(found);
  if (OnReply)
    OnReply(this, FLastReply);
}

// Drops every ticket, and closes the socket.
void TIdIcmpClient::AbandonEchoes() {
  FInFlight.clear();
  Binding().CloseSocket();
}
