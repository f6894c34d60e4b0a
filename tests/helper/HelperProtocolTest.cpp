// The prober's messages and its rule of what answers a probe, as tables:
// what a request may be, what the window believes of the prober, and which
// datagrams a raw socket hands the prober go back to the window.

#include "HelperSupport.h"

#include "wire/IdInternetChecksum.h"
#include "wire/IdProbeMatch.h"
#include "wire/IdProbeMessage.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>

#include <algorithm>

using namespace IdProbe;
using namespace ZdrHelperTest;
using Bytes8 = std::vector<std::uint8_t>;

namespace {

// Returns a copy with one byte replaced. at() throws std::out_of_range for an offset past the end,
// so a case naming a byte the message lacks fails the test instead of writing past it.
Bytes8 With(Bytes8 bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

} // namespace

// Each request is encoded with Bytes and decoded again, and every field the window sets must come
// back unchanged. This runs for two IPv4 and two IPv6 destinations, with hops 17, cookie
// 0xDEADBEEF and sequence 4242.
TEST(HelperProtocol, ARequestReadsBackAsWritten) {
  for (const char *destination : {"127.0.0.1", "198.18.3.2", "::1", "2001:db8::7"}) {
    SCOPED_TRACE(destination);
    TRequest sent = Probe(destination, 17, 0xDEADBEEF, 4242);
    // Only IPv6 gets a nonzero scope. On IPv4 a nonzero byte 15 is refused as padding, as the next
    // test's table shows, so the round trip could not hold there.
    sent.Scope = sent.Family == FamilyIpv6 ? 3 : 0;
    TRequest read;
    // ASSERT ends the test on a refusal, so the field checks below never read a request the
    // decoder left unfilled.
    ASSERT_EQ(DecodeRequest(Bytes(sent), read), TRefusal::rfNone);
    EXPECT_EQ(read.Family, sent.Family);
    EXPECT_EQ(read.Hops, 17);
    EXPECT_EQ(read.Cookie, 0xDEADBEEFu);
    EXPECT_EQ(read.WaitMs, sent.WaitMs);
    EXPECT_EQ(read.Scope, sent.Scope);
    EXPECT_EQ(read.Destination, sent.Destination);
    EXPECT_EQ(read.Echo, sent.Echo);
  }
}

// Each case alters one encoded request, or builds one to a forbidden address, and must be refused
// with exactly the listed reason; every unicast address listed afterwards must then be accepted.
// As the cases use the layout, byte 0 starts the magic, 4 is the version, 5 the family, 6 the
// hops, 7 a reserved byte, 12–13 the wait, 16 the destination, 32 the echo type and 33 its code.
TEST(HelperProtocol, EveryMalformedOrForbiddenRequestIsRefusedWithItsReason) {
  const Bytes8 v4 = Bytes(Probe("127.0.0.1"));
  const Bytes8 v6 = Bytes(Probe("::1"));
  // A message one byte too long is refused like a short one, so the size must match exactly rather
  // than merely be enough.
  Bytes8 longer = v4;
  longer.push_back(0);
  // Builds a whole request to the given address, so a destination case differs from a good request
  // only in its address and is refused for the address alone.
  const auto to = [](const char *address) { return Bytes(Probe(address)); };
  // The wait is read high byte first: 0x27,0x11 is 10001 ms, one past the 10 s limit, and 0,0 is
  // zero. Family 2, AF_INET's value on Linux, is refused, so the family byte does not take socket
  // API numbers. IPv4 accepts echo type 8 only, and type 8 over IPv6 is refused.
  const struct {
    const char *Name;
    Bytes8 Message;
    TRefusal Why;
  } cases[] = {
      {"empty", {}, TRefusal::rfSize},
      {"short", Bytes8(v4.begin(), v4.begin() + 20), TRefusal::rfSize},
      {"one byte short", Bytes8(v4.begin(), v4.end() - 1), TRefusal::rfSize},
      {"long", longer, TRefusal::rfSize},
      {"wrong magic", With(v4, 0, 'z'), TRefusal::rfVersion},
      {"wrong version", With(v4, 4, Version + 1), TRefusal::rfVersion},
      {"old version", With(v4, 4, 1), TRefusal::rfVersion},
      {"wrong family", With(v4, 5, 5), TRefusal::rfFamily},
      {"family AF_INET's number", With(v4, 5, 2), TRefusal::rfFamily},
      {"reserved byte", With(v4, 7, 1), TRefusal::rfPadding},
      {"IPv4 address with more bytes", With(v4, 20, 1), TRefusal::rfPadding},
      {"IPv4 with a scope", With(v4, 15, 1), TRefusal::rfPadding},
      {"TTL 0", With(v4, 6, 0), TRefusal::rfHops},
      {"hop limit 0", With(v6, 6, 0), TRefusal::rfHops},
      {"wait 0", With(With(v4, 12, 0), 13, 0), TRefusal::rfWait},
      {"wait over 10 s", With(With(v4, 12, 0x27), 13, 0x11), TRefusal::rfWait},
      {"type 13 (timestamp)", With(v4, 32, 13), TRefusal::rfEchoType},
      {"type 0 (a reply)", With(v4, 32, 0), TRefusal::rfEchoType},
      {"type 5 (redirect)", With(v4, 32, 5), TRefusal::rfEchoType},
      {"type 8 over IPv6", With(v6, 32, 8), TRefusal::rfEchoType},
      {"type 134 (router advertisement)", With(v6, 32, 134), TRefusal::rfEchoType},
      {"code 1", With(v4, 33, 1), TRefusal::rfEchoCode},
      {"broadcast", to("255.255.255.255"), TRefusal::rfDestination},
      {"multicast", to("224.0.0.1"), TRefusal::rfDestination},
      {"multicast, last", to("239.255.255.255"), TRefusal::rfDestination},
      {"unspecified", to("0.0.0.0"), TRefusal::rfDestination},
      {"this network", to("0.1.2.3"), TRefusal::rfDestination},
      {"reserved", to("240.0.0.1"), TRefusal::rfDestination},
      {"IPv6 unspecified", to("::"), TRefusal::rfDestination},
      {"IPv6 multicast", to("ff02::1"), TRefusal::rfDestination},
      {"IPv6 multicast, all routers", to("ff05::2"), TRefusal::rfDestination},
      {"IPv4-mapped", to("::ffff:127.0.0.1"), TRefusal::rfDestination},
  };
  // The refusal's text is streamed on failure, so a wrong verdict names the reason that was
  // actually given.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TRequest request;
    EXPECT_EQ(DecodeRequest(c.Message, request), c.Why) << RefusalText(DecodeRequest(c.Message, request));
  }
  for (const char *unicast : {"127.0.0.1", "1.0.0.1", "223.255.255.254", "198.18.0.255", "::1", "fe80::1",
                              "2001:db8::1", "64:ff9b::1", "fd00::1"}) {
    TRequest request;
    EXPECT_EQ(DecodeRequest(Bytes(Probe(unicast)), request), TRefusal::rfNone) << unicast;
  }
}

// Encodes one valid answer of each of the four kinds and feeds DecodeAnswer those plus altered or
// inconsistent messages. Only the four may be believed, and encoding into too little room must
// report nothing written.
TEST(HelperProtocol, TheWindowBelievesOnlyWellFormedMessages) {
  std::array<std::uint8_t, MaxAnswerSize> out{};
  // EncodeAnswer returns how many bytes it wrote into out, and the lambda keeps just those.
  const auto encode = [&](const TAnswer &answer) {
    return Bytes8(out.begin(), out.begin() + static_cast<long>(EncodeAnswer(answer, out)));
  };
  // 28 bytes is 20 for an IPv4 header plus 8 for an ICMP header, the least an IPv4 answer may
  // carry; the 27-byte datagram below is refused.
  const Bytes8 datagram(28, 0x45);
  // A failure carries an errno and a refusal carries a reason, and both must be nonzero. A ready
  // answer carries cookie 0, because one with cookie 9 names a probe and is refused.
  TAnswer failed = Made(TAnswerKind::akFailed, EACCES, 7);
  TAnswer refused = Made(TAnswerKind::akRefused, static_cast<std::uint16_t>(TRefusal::rfRate), 7);
  TAnswer answer = Made(TAnswerKind::akAnswer, 0, 7);
  answer.Datagram = datagram;
  TAnswer ready = Made(TAnswerKind::akReady, 1, 0);
  ready.Family = FamilyIpv6;
  const Bytes8 good = encode(answer);
  Bytes8 longer = good;
  longer.push_back(0);
  // Setting byte 15 and appending one byte gives a failure with a byte of data after its header,
  // and such a failure is still not believed.
  Bytes8 failedWithData = encode(failed);
  failedWithData[15] = 1;
  failedWithData.push_back(0);
  // One byte short of the 28 an IPv4 answer's datagram needs.
  TAnswer shortAnswer = answer;
  shortAnswer.Datagram = std::span(datagram).first(27);
  TAnswer readyWithCookie = ready;
  readyWithCookie.Cookie = 9;
  // As the cases name them, byte 3 lies in the magic, 4 is the version, 5 the kind (0 and 9
  // unknown) and 7 lies in a code an answer must leave zero. Byte 12 is the hops, 13 the family
  // and 20 the start of the addresses. 47 bytes is short of a whole header.
  const struct {
    const char *Name;
    Bytes8 Message;
    bool Believed;
  } cases[] = {
      {"failed", encode(failed), true},
      {"refused", encode(refused), true},
      {"answer", good, true},
      {"ready", encode(ready), true},
      {"empty", {}, false},
      {"header only, short", Bytes8(good.begin(), good.begin() + 47), false},
      {"wrong magic", With(good, 3, 'q'), false},
      {"wrong version", With(good, 4, 1), false},
      {"unknown kind", With(good, 5, 9), false},
      {"kind 0", With(good, 5, 0), false},
      {"wrong family", With(good, 13, 2), false},
      {"longer than it says", longer, false},
      {"shorter than it says", Bytes8(good.begin(), good.end() - 1), false},
      {"failed with a datagram", failedWithData, false},
      {"refused without a reason", encode(Made(TAnswerKind::akRefused, 0, 7)), false},
      {"failed without an errno", encode(Made(TAnswerKind::akFailed, 0, 7)), false},
      {"failed naming addresses", With(encode(failed), 20, 1), false},
      {"failed with a hop count", With(encode(failed), 12, 1), false},
      {"ready naming a probe", encode(readyWithCookie), false},
      {"an IPv4 answer shorter than two headers", encode(shortAnswer), false},
      {"an answer with a code", With(good, 7, 1), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TAnswer read;
    EXPECT_EQ(DecodeAnswer(c.Message, read), c.Believed);
  }
  // Forty bytes cannot hold the header and the 28-byte datagram, so EncodeAnswer must return 0,
  // the count of bytes written.
  EXPECT_EQ(EncodeAnswer(answer, std::span(out).first(40)), 0u) << "written past the room";
}

namespace {

// Picks the family by whether the text holds a colon. inet_pton fills the first 4 or 16 bytes of a
// zeroed address, so an IPv4 address leaves the rest zero.
TAddress Address(const char *text) {
  TAddress address{};
  inet_pton(std::string(text).find(':') != std::string::npos ? AF_INET6 : AF_INET, text, address.data());
  return address;
}

// The window's request of the tables: to 198.18.1.2 or 2001:db8::2,
// identifier 0x3412 and sequence 77 as the window writes them.
TRequest WindowsRequest(bool v6) { return Probe(v6 ? "2001:db8::2" : "198.18.1.2", 64, 1, 77); }

// An echo request with its checksum as it leaves: IPv4's own, ICMPv6's
// (written by the kernel) over the pseudo-header from 2001:db8::1.
TEcho Checksummed(TEcho echo, bool v6, const TAddress &destination) {
  // The checksum field is zeroed first because the sum covers it. 2001:db8::1 is the local address
  // the IPv6 tests receive on.
  echo[2] = echo[3] = 0;
  const std::uint16_t sum = v6 ? Icmpv6Checksum(echo, Address("2001:db8::1"), destination) : IcmpChecksum(echo);
  echo[2] = static_cast<std::uint8_t>(sum >> 8);
  echo[3] = static_cast<std::uint8_t>(sum);
  return echo;
}

// The window's request as the prober sent it: the prober's identifier
// 0xABCD and sequence 0x5EC7, the checksum written over them.
TSentProbe Sent(bool v6) {
  // Bytes 4–7 take the prober's identifier and sequence, and the checksum is computed again
  // because the window's sum no longer fits once they change.
  const TRequest request = WindowsRequest(v6);
  TSentProbe probe{request.Family, request.Destination, request.Echo};
  probe.Echo[4] = 0xAB;
  probe.Echo[5] = 0xCD;
  probe.Echo[6] = 0x5E;
  probe.Echo[7] = 0xC7;
  probe.Echo = Checksummed(probe.Echo, v6, probe.Destination);
  return probe;
}

// `at` is where the checksum lies, and the sum runs from two bytes before it to the end. With the
// default of 2, it covers the whole message from its type byte.
void SetChecksum(Bytes8 &icmp, std::size_t at = 2) {
  icmp[at] = icmp[at + 1] = 0;
  const std::uint16_t sum = IcmpChecksum(std::span(icmp).subspan(at - 2));
  icmp[at] = static_cast<std::uint8_t>(sum >> 8);
  icmp[at + 1] = static_cast<std::uint8_t>(sum);
}

// Builds a 20-byte IPv4 header with no options (0x45), with the total length high byte first at
// 2–3, TTL 60, the protocol at 9 and the addresses at 12 and 16, then appends the payload. An
// 8-byte payload, for example, gives length 28 as bytes 0x00 0x1C. The header checksum stays zero.
Bytes8 Ipv4(const char *source, const char *destination, std::uint8_t protocol, const Bytes8 &payload) {
  Bytes8 datagram(20, 0);
  datagram[0] = 0x45;
  const std::size_t length = 20 + payload.size();
  datagram[2] = static_cast<std::uint8_t>(length >> 8);
  datagram[3] = static_cast<std::uint8_t>(length);
  datagram[8] = 60;
  datagram[9] = protocol;
  const TAddress from = Address(source), to = Address(destination);
  std::copy_n(from.begin(), 4, datagram.begin() + 12);
  std::copy_n(to.begin(), 4, datagram.begin() + 16);
  datagram.insert(datagram.end(), payload.begin(), payload.end());
  return datagram;
}

// An IPv6 header for ICMPv6 (next header 58) with hop limit 1. `payload` is written high byte
// first at 4–5, and the addresses go at 8 and 24.
Bytes8 Ipv6Header(const char *source, const char *destination, std::size_t payload) {
  Bytes8 header(40, 0);
  header[0] = 0x60;
  header[4] = static_cast<std::uint8_t>(payload >> 8);
  header[5] = static_cast<std::uint8_t>(payload);
  header[6] = 58;
  header[7] = 1;
  const TAddress from = Address(source), to = Address(destination);
  std::copy(from.begin(), from.end(), header.begin() + 8);
  std::copy(to.begin(), to.end(), header.begin() + 24);
  return header;
}

// An ICMP message: type, code, 4 bytes of rest, then body; checksum right.
Bytes8 Icmp(std::uint8_t type, const Bytes8 &body, std::uint8_t code = 0) {
  // The four bytes after the checksum stay zero.
  Bytes8 message{type, code, 0, 0, 0, 0, 0, 0};
  message.insert(message.end(), body.begin(), body.end());
  SetChecksum(message);
  return message;
}

// An echo reply to the probe, data and all; `change` edits it before the
// checksum is written.
Bytes8 Reply(const TSentProbe &probe, std::uint8_t type, void (*change)(Bytes8 &) = nullptr) {
  // Starts from the probe's own echo, so identifier, sequence and data all match. Edits made by
  // `change` are followed by a correct checksum, so those cases test content and not the sum.
  Bytes8 reply(probe.Echo.begin(), probe.Echo.end());
  reply[0] = type;
  if (change)
    change(reply);
  SetChecksum(reply);
  return reply;
}

Bytes8 Echo(const TSentProbe &probe) { return {probe.Echo.begin(), probe.Echo.end()}; }

Bytes8 Quote4(const char *destination, const Bytes8 &request, std::uint8_t protocol = 1) {
  return Ipv4("198.18.0.1", destination, protocol, request);
}

Bytes8 First(const Bytes8 &bytes, std::size_t count) { return {bytes.begin(), bytes.begin() + count}; }

// The ICMPv6 checksum covers a pseudo-header with both addresses, so a message's sum depends on
// its sender and its receiver.
std::uint16_t Icmpv6Sum(const Bytes8 &message, const char *source, const char *local) {
  return Icmpv6Checksum(message, Address(source), Address(local));
}

void SetIcmpv6Checksum(Bytes8 &message, const char *source, const char *local) {
  message[2] = message[3] = 0;
  const std::uint16_t sum = Icmpv6Sum(message, source, local);
  message[2] = static_cast<std::uint8_t>(sum >> 8);
  message[3] = static_cast<std::uint8_t>(sum);
}

} // namespace

TEST(HelperProtocol, OnlyWhatAnswersTheProbeIsAnAnswer) {
  const TSentProbe probe = Sent(false);
  const Bytes8 echo = Echo(probe);
  Bytes8 otherId = echo;
  // Flips a bit of the identifier in a copy of the request, giving a quote that matches in
  // everything else.
  otherId[4] ^= 1;
  Bytes8 badSum = Ipv4("198.18.1.2", "198.18.0.1", 1, Reply(probe, 0));
  // Byte 22 is the ICMP checksum's high byte, just past the 20-byte IPv4 header.
  badSum[22] ^= 0xFF;
  Bytes8 wrongLength = Ipv4("198.18.1.2", "198.18.0.1", 1, Reply(probe, 0));
  // The total length now claims 4 bytes more than the datagram holds.
  wrongLength[3] += 4;
  // A 28-byte quote, the IPv4 header plus the echo's first 8 bytes, is enough to match, while one
  // cut at 24 ends before the identifier. A reply cut to 40 bytes keeps only 20 of the echo and
  // does not match. Redirect (5) and parameter problem (12) never match, even when they quote the
  // probe.
  const struct {
    const char *Name;
    Bytes8 Datagram;
    TMatch Match;
  } cases[] = {
      {"its reply", Ipv4("198.18.1.2", "198.18.0.1", 1, Reply(probe, 0)), TMatch::mtReply},
      {"its reply from another host", Ipv4("198.18.1.9", "198.18.0.1", 1, Reply(probe, 0)), TMatch::mtNone},
      {"a reply with another identifier",
       Ipv4("198.18.1.2", "198.18.0.1", 1, Reply(probe, 0, [](Bytes8 &b) { b[5] ^= 1; })), TMatch::mtNone},
      {"a reply with another sequence",
       Ipv4("198.18.1.2", "198.18.0.1", 1, Reply(probe, 0, [](Bytes8 &b) { b[6] ^= 1; })), TMatch::mtNone},
      {"a reply with another stamp", Ipv4("198.18.1.2", "198.18.0.1", 1, Reply(probe, 0, [](Bytes8 &b) { b[9] ^= 1; })),
       TMatch::mtNone},
      {"a reply cut short", Ipv4("198.18.1.2", "198.18.0.1", 1, First(Reply(probe, 0), 40)), TMatch::mtNone},
      {"its reply with a wrong checksum", badSum, TMatch::mtNone},
      {"a length the header does not give", wrongLength, TMatch::mtNone},
      {"our own request seen on the way", Ipv4("198.18.0.1", "198.18.1.2", 1, echo), TMatch::mtNone},
      {"time exceeded quoting it", Ipv4("198.18.0.2", "198.18.0.1", 1, Icmp(11, Quote4("198.18.1.2", echo))),
       TMatch::mtError},
      {"unreachable quoting 8 bytes of it",
       Ipv4("198.18.0.2", "198.18.0.1", 1, Icmp(3, First(Quote4("198.18.1.2", echo), 28), 1)), TMatch::mtError},
      {"time exceeded quoting a request elsewhere",
       Ipv4("198.18.0.2", "198.18.0.1", 1, Icmp(11, Quote4("198.18.1.3", echo))), TMatch::mtNone},
      {"time exceeded quoting another identifier",
       Ipv4("198.18.0.2", "198.18.0.1", 1, Icmp(11, Quote4("198.18.1.2", otherId))), TMatch::mtNone},
      {"unreachable quoting UDP", Ipv4("198.18.0.2", "198.18.0.1", 1, Icmp(3, Quote4("198.18.1.2", echo, 17), 3)),
       TMatch::mtNone},
      {"a quote cut inside the header",
       Ipv4("198.18.0.2", "198.18.0.1", 1, Icmp(11, First(Quote4("198.18.1.2", echo), 24))), TMatch::mtNone},
      {"a redirect quoting it", Ipv4("198.18.0.2", "198.18.0.1", 1, Icmp(5, Quote4("198.18.1.2", echo))),
       TMatch::mtNone},
      {"a parameter problem quoting it", Ipv4("198.18.0.2", "198.18.0.1", 1, Icmp(12, Quote4("198.18.1.2", echo))),
       TMatch::mtNone},
      {"not ICMP", Ipv4("198.18.1.2", "198.18.0.1", 17, Reply(probe, 0)), TMatch::mtNone},
      {"nothing", {}, TMatch::mtNone},
      {"a header alone", First(Ipv4("198.18.1.2", "198.18.0.1", 1, {}), 20), TMatch::mtNone},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(MatchIpv4(c.Datagram, probe), c.Match);
  }
}

// The IPv6 matcher takes the ICMPv6 message alone, with the sender's and the local address passed
// beside it. Time exceeded (3) and unreachable (1) quoting the probe match, but packet too big (2)
// does not.
TEST(HelperProtocol, OnlyWhatAnswersTheIpv6ProbeIsAnAnswer) {
  const TSentProbe probe = Sent(true);
  const char *const local = "2001:db8::1";
  // Builds an ICMPv6 message whose checksum is computed over the given sender and the local
  // address, so each case's sum is right for its Source.
  const auto message = [&](const char *source, std::uint8_t type, Bytes8 body, std::uint8_t code = 0) {
    Bytes8 bytes{type, code, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), body.begin(), body.end());
    SetIcmpv6Checksum(bytes, source, local);
    return bytes;
  };
  Bytes8 reply = Echo(probe);
  reply[0] = 129;
  SetIcmpv6Checksum(reply, "2001:db8::2", local);
  Bytes8 fromElsewhere = reply;
  // The checksum is redone for 2001:db8::9, so this case differs from the reply only in its sender
  // and not in a stale sum.
  SetIcmpv6Checksum(fromElsewhere, "2001:db8::9", local);
  Bytes8 badSum = reply;
  badSum[3] ^= 1;
  // The quote is the prober's packet as it left: an IPv6 header from the local address to the
  // destination, then the echo. Its first 48 bytes are the 40-byte header plus the echo's first 8.
  Bytes8 quote = Ipv6Header(local, "2001:db8::2", probe.Echo.size());
  quote.insert(quote.end(), probe.Echo.begin(), probe.Echo.end());
  Bytes8 quoteElsewhere = Ipv6Header(local, "2001:db8::3", probe.Echo.size());
  quoteElsewhere.insert(quoteElsewhere.end(), probe.Echo.begin(), probe.Echo.end());
  // The probe's own request with a correct checksum, which must not match because it is not a
  // reply.
  Bytes8 request = Echo(probe);
  SetIcmpv6Checksum(request, "2001:db8::2", local);
  const struct {
    const char *Name;
    const char *Source;
    Bytes8 Message;
    TMatch Match;
  } cases[] = {
      {"its reply", "2001:db8::2", reply, TMatch::mtReply},
      {"its reply from another host", "2001:db8::9", fromElsewhere, TMatch::mtNone},
      {"its reply with a wrong checksum", "2001:db8::2", badSum, TMatch::mtNone},
      {"time exceeded quoting it", "2001:db8::ff", message("2001:db8::ff", 3, quote), TMatch::mtError},
      {"unreachable quoting 8 bytes of it", "2001:db8::ff", message("2001:db8::ff", 1, First(quote, 48), 3),
       TMatch::mtError},
      {"unreachable quoting a request elsewhere", "2001:db8::ff", message("2001:db8::ff", 1, quoteElsewhere),
       TMatch::mtNone},
      {"packet too big quoting it", "2001:db8::ff", message("2001:db8::ff", 2, quote), TMatch::mtNone},
      {"a router advertisement", "fe80::1", message("fe80::1", 134, Bytes8(8, 0)), TMatch::mtNone},
      {"an echo request", "2001:db8::2", request, TMatch::mtNone},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(MatchIpv6(c.Message, Address(c.Source), Address(local), probe), c.Match);
  }
}

// What goes back carries the window's identifier and sequence, in the
// reply or in the quoted request, and every checksum is as the window's
// classifier reads it: the message's over what the window receives, the
// quoted request's as the window's own request would have carried it. The
// answer is then the same answer to the window's request.
TEST(HelperProtocol, AnAnswerGoesBackWithTheWindowsIdentifierAndSequence) {
  const char *const local = "2001:db8::1";
  const auto v6Message = [&](const char *source, std::uint8_t type, Bytes8 body, std::uint8_t code = 0) {
    Bytes8 bytes{type, code, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), body.begin(), body.end());
    SetIcmpv6Checksum(bytes, source, local);
    return bytes;
  };
  const TSentProbe probe4 = Sent(false), probe6 = Sent(true);
  Bytes8 reply6 = Echo(probe6);
  reply6[0] = 129;
  SetIcmpv6Checksum(reply6, "2001:db8::2", local);
  Bytes8 quote6 = Ipv6Header(local, "2001:db8::2", probe6.Echo.size());
  quote6.insert(quote6.end(), probe6.Echo.begin(), probe6.Echo.end());
  // Echo offsets: 0 in a reply, 28 in an IPv4 error (an 8-byte ICMP header plus the 20-byte quoted
  // header) and 48 in an IPv6 error (8 plus 40).
  const struct {
    const char *Name;
    bool V6;
    const char *Source; // of the IPv6 message
    Bytes8 Message;     // the ICMP or ICMPv6 message
    TMatch Match;
    std::size_t Echo; // where the window's request lies in it
  } cases[] = {
      {"IPv4 echo reply", false, "", Reply(probe4, 0), TMatch::mtReply, 0},
      {"IPv4 time exceeded", false, "", Icmp(11, Quote4("198.18.1.2", Echo(probe4))), TMatch::mtError, 28},
      {"IPv4 unreachable quoting 8 bytes", false, "", Icmp(3, First(Quote4("198.18.1.2", Echo(probe4)), 28), 1),
       TMatch::mtError, 28},
      {"IPv6 echo reply", true, "2001:db8::2", reply6, TMatch::mtReply, 0},
      {"IPv6 time exceeded", true, "2001:db8::ff", v6Message("2001:db8::ff", 3, quote6), TMatch::mtError, 48},
      {"IPv6 unreachable quoting 8 bytes", true, "2001:db8::ff", v6Message("2001:db8::ff", 1, First(quote6, 48), 3),
       TMatch::mtError, 48},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const TSentProbe &probe = c.V6 ? probe6 : probe4;
    const TRequest request = WindowsRequest(c.V6);
    // The window's tag is bytes 4–7 of its own request, identifier then sequence, which
    // RestoreWindowsTag must write back.
    TEchoTag window{};
    std::copy_n(request.Echo.begin() + 4, 4, window.begin());
    // IPv4 checksums take no pseudo-header, so the IPv4 cases pass zeroed addresses.
    const TAddress source = c.V6 ? Address(c.Source) : TAddress{};
    const TAddress to = c.V6 ? Address(local) : TAddress{};
    Bytes8 icmp = c.Message;
    const Bytes8 datagram =
        c.V6 ? icmp : Ipv4(c.Match == TMatch::mtReply ? "198.18.1.2" : "198.18.0.2", "198.18.0.1", 1, icmp);
    // The message must match the prober's values before restoring, or the rest of the case would
    // test nothing.
    ASSERT_EQ(c.V6 ? MatchIpv6(icmp, source, to, probe) : MatchIpv4(datagram, probe), c.Match);

    // Rewrites icmp in place.
    RestoreWindowsTag(icmp, c.Match, probe, window, source, to);
    EXPECT_TRUE(std::equal(window.begin(), window.end(), icmp.begin() + static_cast<long>(c.Echo) + 4));
    // A checksum computed over a message that already holds a correct one comes out as 0.
    EXPECT_EQ(c.V6 ? Icmpv6Checksum(icmp, source, to) : IcmpChecksum(icmp), 0) << "the message's checksum";
    const TEcho windows = Checksummed(request.Echo, c.V6, request.Destination);
    if (c.Match == TMatch::mtError) {
      // Only an error quotes the request, so only then is the quoted checksum compared with the
      // one the window's own request would carry.
      EXPECT_EQ(icmp[c.Echo + 2], windows[2]) << "the quoted request's checksum";
      EXPECT_EQ(icmp[c.Echo + 3], windows[3]) << "the quoted request's checksum";
    }
    const TSentProbe asTheWindowSentIt{probe.Family, probe.Destination, windows};
    const Bytes8 restored =
        c.V6 ? icmp : Ipv4(c.Match == TMatch::mtReply ? "198.18.1.2" : "198.18.0.2", "198.18.0.1", 1, icmp);
    // The rewritten message gives the same verdict against the window's request, and it no longer
    // matches the prober's own identifier and sequence.
    EXPECT_EQ(c.V6 ? MatchIpv6(icmp, source, to, asTheWindowSentIt) : MatchIpv4(restored, asTheWindowSentIt), c.Match);
    EXPECT_EQ(c.V6 ? MatchIpv6(icmp, source, to, probe) : MatchIpv4(restored, probe), TMatch::mtNone)
        << "still an answer to the prober's own values";
  }
}
