#pragma once

// A hostile network for the echo client: a second process, inside
// namespaces of a lab (tests/support/NetnsLab.h), that crafts ICMP messages
// with raw sockets and sends them to the client while the client waits.
//
//   TBackground sender([&](const TBackground::TReady &ready) {
//     THostileSocket atDestination(lab.DestinationNs()); // opened in that namespace
//     ready();                                            // the test may start its echo now
//     const TSeenRequest seen = atDestination.AwaitEchoRequest(10000);
//     atDestination.SendTo(lab.ClientAddress(), EchoReplyTo(seen));
//     return std::string("answered");
//   });
//   sender.WaitReady(10000);
//   ... the echo ...
//   const TCommandResult outcome = sender.Finish(20000);
//
// Sequence numbers on the wire are little-endian, as the echo client writes
// and reads them; the builders take plain numbers.

#include "NetnsLab.h"
#include "Process.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZdrHostile {

using TBytes = std::vector<std::uint8_t>;

// The sender: a function run in a forked child, apart from the test process.
using TBackground = ZdrTest::TForkedChild;

// The parts of an echo request that a sender saw arrive.
struct TSeenRequest {
  std::string From; // dotted source address
  TBytes Message;   // the ICMP message, IP header stripped
  std::uint16_t Identifier = 0;
  std::uint16_t Sequence = 0; // little-endian on the wire
  std::uint32_t Stamp = 0;    // bytes 8-11, little-endian; 0 when the request is shorter
};

// A raw ICMP socket of one lab namespace. The kernel puts the IP header in
// front of what is sent, with this namespace's address on the way to the
// destination as the source.
class THostileSocket {
public:
  explicit THostileSocket(const std::string &ns);
  ~THostileSocket();
  THostileSocket(const THostileSocket &) = delete;
  THostileSocket &operator=(const THostileSocket &) = delete;

  void SendTo(const std::string &address, const TBytes &message);
  // The next echo request from anyone, within ms; throws when none comes.
  TSeenRequest AwaitEchoRequest(int ms);
  // The same, or nothing when none comes within ms (0: only what is there).
  std::optional<TSeenRequest> NextEchoRequest(int ms);

private:
  int FFd = -1;
};

// ICMP messages, checksum filled in.
// An echo reply with these identifier and sequence numbers, of size bytes
// (at least 8).
TBytes EchoReply(std::uint16_t identifier, std::uint16_t sequence, std::size_t size = 52);
// The answer the destination would give to a request it saw, its data
// padded out to size bytes when the request was shorter.
TBytes EchoReplyTo(const TSeenRequest &request, std::size_t size = 0);
// The answer to a request as another host would forge it: the request's
// sequence number and data, this identifier and stamp.
TBytes EchoReplyWith(const TSeenRequest &request, std::uint16_t identifier, std::uint32_t stamp);
// A message of another type (a timestamp request, a router advertisement,
// an address mask request...) carrying the request's bytes from byte 4 on:
// its identifier, sequence number, stamp and data.
TBytes OtherTypeCarrying(std::uint8_t type, const TSeenRequest &request);
// What routers quote: the IP header and the first 8 bytes of an echo request
// from source to destination.
TBytes QuotedEchoRequest(const std::string &source, const std::string &destination, std::uint16_t identifier,
                         std::uint16_t sequence);
// A host redirect (type 5, code 1) to gateway, about the quoted datagram.
TBytes Redirect(const std::string &gateway, const TBytes &quoted);
// A time exceeded in transit (type 11, code 0) about the quoted datagram.
TBytes TimeExceeded(const TBytes &quoted);

// Milliseconds of the monotonic clock.
std::int64_t NowMs();
void SleepMs(int ms);

} // namespace ZdrHostile
