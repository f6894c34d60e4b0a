#pragma once

#include "icmp/IdIcmpException.h"
#include "icmp/IdRawClient.h"
#include "icmp/IdReplyStatus.h"
#include "wire/IdIcmpEchoRequest.h"

#include <cstdint>
#include <functional>
#include <map>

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

  // Echoes in flight together, each waiting for its own answer (the hops of
  // a trace). StartEcho sends one to Host with the time-to-live last set and
  // returns at once; AwaitEchoes reads what arrives for all of them. Each
  // keeps its own deadline, ReceiveTimeout from its own send, and is matched
  // by its own identifier, sequence number and stamp; once answered or past
  // its deadline its outcome is final, and ReportEcho hands it to OnReply as
  // SendEcho does. StartEcho raises as SendEcho does, leaving the echoes
  // started before in flight. The socket stays open until AbandonEchoes.
  using TEchoTicket = int;
  TEchoTicket StartEcho(const QString &data, std::uint16_t sequence = 0);
  // Waits up to ms (0 only looks), returning as soon as an echo's outcome
  // has become final.
  void AwaitEchoes(int ms);
  bool EchoFinal(TEchoTicket ticket) const;
  // The outcome so far: the time-out values until the echo is final.
  const TReplyStatus &EchoOutcome(TEchoTicket ticket) const;
  // Milliseconds until the first deadline of an echo still waiting; -1
  // when none waits.
  int NextEchoDeadline() const;
  // OnReply with a final echo's outcome, which becomes LastReply; the echo
  // is then forgotten.
  void ReportEcho(TEchoTicket ticket);
  // Forgets every echo started and not reported, and closes the socket.
  void AbandonEchoes();
  int EchoesInFlight() const { return static_cast<int>(FInFlight.size()); }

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
  // Sets the counter (sequence 0 keeps it), builds the request and sends it
  // to Host; gives the ticks just before Host was resolved, where the
  // round trip starts.
  std::uint32_t SendRequest(const QString &data, std::uint16_t sequence);
  // The echo goes to an IPv6 address: ICMPv6 socket and request, and the
  // ICMPv6 reading of what comes back. The protocol set for IPv4 is kept
  // for when an IPv4 address comes again.
  void UseFamilyOf(const QString &address);
  bool FIpv6 = false;
  std::int32_t FIpv4Protocol = 0;

  // One echo of StartEcho: what its answer must carry back, when it went
  // and when it stops waiting, and its outcome once final.
  struct TEchoInFlight {
    TAwaitedEcho Awaited;
    bool Ipv6 = false;
    std::uint32_t Start = 0;
    std::uint64_t Deadline = 0;
    bool Final = false;
    TReplyStatus Outcome;
  };
  // Gives the datagram in the receive area to the echo it answers; false
  // when it answers none still waiting.
  bool AnswerInFlight(int n);
  // Ends the wait of every echo past its deadline; true when any.
  bool ExpireInFlight();
  std::map<TEchoTicket, TEchoInFlight> FInFlight;
  TEchoTicket FLastTicket = 0;

  TIdIcmpEchoRequest FRequest;
  std::uint8_t FReceiveBuffer[IdIcmpReceiveBufferSize] = {};
  std::uint16_t FSequence = 3489;
  TReplyStatus FLastReply;
};
