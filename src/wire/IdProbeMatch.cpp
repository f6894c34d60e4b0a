/*
 * Decides whether a datagram received by the prober answers a probe it sent, and puts the window's
 * identifier and sequence back into a matched answer. MatchIpv4 and MatchIpv6 first run the echo
 * client's classification (for ICMPv6, after IdIcmpv6Datagram puts an IPv6 header in front of the
 * message). They then check lengths, the checksum, and that the reply or the quoted request
 * carries the probe's destination, identifier, sequence and data. RestoreWindowsTag finds the
 * quote with the same helpers, so it expects the TMatch that Match* gave for the same probe and
 * bytes.
 */
#include "wire/IdProbeMatch.h"

#include "wire/IdByteOrder.h"
#include "wire/IdIcmpClassify.h"
#include "wire/IdIcmpv6Classify.h"
#include "wire/IdIcmpv6Datagram.h"
#include "wire/IdInternetChecksum.h"

#include <algorithm>
#include <array>

using namespace IdByteOrder;

namespace IdProbe {

namespace {

constexpr std::size_t IcmpHeader = 8;
constexpr std::size_t Ipv4Header = 20;
constexpr std::size_t Ipv6Header = 40;
constexpr std::uint8_t ProtocolIcmp = 1;
constexpr std::uint8_t NextHeaderIcmpv6 = 58;

// Identifier and sequence of an echo message.
bool SameIdAndSequence(std::span<const std::uint8_t> echo, const TEcho &sent) {
  // Bytes 4-7 hold the identifier and sequence; they are compared as raw bytes, so byte order does
  // not enter.
  return echo.size() >= IcmpHeader && std::equal(sent.begin() + 4, sent.begin() + 8, echo.begin() + 4);
}

// The echoed data, as far as it reaches (a quote may be cut).
bool SameDataSoFar(std::span<const std::uint8_t> echo, const TEcho &sent) {
  const std::size_t reach = std::min(echo.size(), sent.size());
  // Only the overlap past the 8-byte header is compared: a quote cut to 20 bytes of a 64-byte
  // request checks data bytes 8-19, and a quote of 8 bytes or fewer has no data to differ.
  return reach <= IcmpHeader || std::equal(sent.begin() + IcmpHeader, sent.begin() + reach, echo.begin() + IcmpHeader);
}

bool IsWholeEcho(std::span<const std::uint8_t> echo, const TEcho &sent) {
  // A reply must be exactly as long as the request, so a cut or padded reply is no match.
  return echo.size() == sent.size() && SameIdAndSequence(echo, sent) && SameDataSoFar(echo, sent);
}

// Where the quoted echo request starts in an error message, 0 when the
// quote is no IPv4 ICMP datagram to the probe's destination.
std::size_t QuotedIpv4Echo(std::span<const std::uint8_t> icmp, const TSentProbe &probe) {
  // The quoted datagram follows the error's own 8-byte ICMP header; min keeps subspan in range for
  // a message shorter than that.
  const auto quote = icmp.subspan(std::min(icmp.size(), IcmpHeader));
  if (quote.size() < Ipv4Header || (quote[0] >> 4) != 4)
    return 0;
  const std::size_t length = (quote[0] & 0x0F) * 4u;
  // The quote must hold its whole IP header plus the quoted ICMP header; for example, IHL 6 gives
  // a length of 24 and needs 32 bytes. Bytes 16-19 are the quoted destination.
  if (length < Ipv4Header || quote.size() < length + IcmpHeader || quote[9] != ProtocolIcmp ||
      !std::equal(probe.Destination.begin(), probe.Destination.begin() + 4, quote.begin() + 16))
    return 0;
  // The offset of the quoted echo within the error: 8 + 20 = 28 for a header without options.
  return IcmpHeader + length;
}

std::size_t QuotedIpv6Echo(std::span<const std::uint8_t> icmp, const TSentProbe &probe) {
  const auto quote = icmp.subspan(std::min(icmp.size(), IcmpHeader));
  // No extension headers are walked: the quoted next header must be ICMPv6 directly, and bytes
  // 24-39 are the quoted destination.
  if (quote.size() < Ipv6Header + IcmpHeader || (quote[0] >> 4) != 6 || quote[6] != NextHeaderIcmpv6 ||
      !std::equal(probe.Destination.begin(), probe.Destination.end(), quote.begin() + 24))
    return 0;
  return IcmpHeader + Ipv6Header;
}

bool QuotesProbe(std::span<const std::uint8_t> icmp, std::size_t at, std::uint8_t requestType,
                 const TSentProbe &probe) {
  // 0 means no quote was found; a nonzero at from the Quoted* helpers leaves at least 8 bytes, so
  // echo[0] and echo[1] are in range.
  if (at == 0)
    return false;
  const auto echo = icmp.subspan(at);
  return echo[0] == requestType && echo[1] == 0 && SameIdAndSequence(echo, probe.Echo) &&
         SameDataSoFar(echo, probe.Echo);
}

// What the probe carried, as the echo client's classification awaits it.
TAwaitedEcho Awaited(const TSentProbe &probe) {
  // Identifier, sequence and the first data word are read little-endian from bytes 4-11 of the
  // probe.
  return {GetLE16(&probe.Echo[4]), GetLE16(&probe.Echo[6]), GetLE32(&probe.Echo[8])};
}

// The echo client's own rules first: what they pass over answers nothing.
TReplyKind Judged(const TIdEchoAnswer &answer) {
  // Any verdict other than dvAnswer becomes rkError, which both matchers treat as no match.
  return answer.Verdict == TDatagramVerdict::dvAnswer ? answer.Kind : rkError;
}

} // namespace

std::uint16_t IcmpChecksum(std::span<const std::uint8_t> icmp) { return IdInternetChecksum(icmp); }

// The pseudo-header is both addresses, the message length as 32 bits, and three zero bytes
// followed by 58; a message that already carries its correct checksum sums to 0.
std::uint16_t Icmpv6Checksum(std::span<const std::uint8_t> message, const TAddress &source, const TAddress &local) {
  TIdInternetChecksum sum;
  sum.Add(source);
  sum.Add(local);
  std::uint8_t tail[8] = {};
  PutBE32(tail, static_cast<std::uint32_t>(message.size()));
  tail[7] = NextHeaderIcmpv6;
  sum.Add(tail);
  sum.Add(message);
  return sum.Value();
}

TMatch MatchIpv4(std::span<const std::uint8_t> datagram, const TSentProbe &probe) {
  if (probe.Family != FamilyIpv4 || datagram.size() < Ipv4Header || (datagram[0] >> 4) != 4)
    return TMatch::mtNone;
  const TReplyKind kind = Judged(IdClassifyDatagram(datagram, Awaited(probe)));
  if (kind == rkError)
    return TMatch::mtNone;
  // Then the prober's: a whole datagram with a correct checksum, a reply
  // from the destination with all the data, an error quoting a request to
  // the destination.
  const std::size_t header = (datagram[0] & 0x0F) * 4u;
  // The total length must equal the bytes received, which refuses cut or padded datagrams, and the
  // header must be at least 20 bytes with an ICMP header behind it.
  if (header < Ipv4Header || GetBE16(&datagram[2]) != datagram.size() || datagram.size() < header + IcmpHeader ||
      datagram[9] != ProtocolIcmp)
    return TMatch::mtNone;
  const auto icmp = datagram.subspan(header);
  // Summing a message together with its correct checksum gives 0, so any other result refuses it.
  if (IcmpChecksum(icmp) != 0)
    return TMatch::mtNone;
  // An echo reply (type 0, code 0) must come from the probe's destination, which sits in source
  // bytes 12-15.
  if (kind == rkEchoReply)
    return icmp[0] == 0 && icmp[1] == 0 &&
                   std::equal(probe.Destination.begin(), probe.Destination.begin() + 4, datagram.begin() + 12) &&
                   IsWholeEcho(icmp, probe.Echo)
               ? TMatch::mtReply
               : TMatch::mtNone;
  // Destination unreachable (3) or time exceeded (11), quoting an echo request (type 8).
  return (icmp[0] == 3 || icmp[0] == 11) && QuotesProbe(icmp, QuotedIpv4Echo(icmp, probe), 8, probe) ? TMatch::mtError
                                                                                                     : TMatch::mtNone;
}

TMatch MatchIpv6(std::span<const std::uint8_t> message, const TAddress &source, const TAddress &local,
                 const TSentProbe &probe) {
  // The upper bound keeps the message and its synthesised 40-byte header within the stack buffer
  // below.
  if (probe.Family != FamilyIpv6 || message.size() < IcmpHeader || message.size() > MaxDatagram)
    return TMatch::mtNone;
  // The echo client's classification reads the message behind the header
  // its sockets put in front.
  std::array<std::uint8_t, Ipv6Header + MaxDatagram> datagram;
  // The synthesised header's hop limit is fixed at 64.
  const IdIcmpv6Datagram::TMessageInfo info{{source}, {local}, 64};
  const std::size_t length = IdIcmpv6Datagram::FromMessage(info, message, {}, datagram);
  const TReplyKind kind =
      Judged(IdClassifyIcmpv6Datagram(std::span(datagram).first(std::min(length, datagram.size())), Awaited(probe)));
  if (kind == rkError || Icmpv6Checksum(message, source, local) != 0)
    return TMatch::mtNone;
  // ICMPv6 types: 129 is echo reply, and for errors 1 is destination unreachable and 3 is time
  // exceeded; the quoted request must be type 128.
  if (kind == rkEchoReply)
    return message[0] == 129 && message[1] == 0 && source == probe.Destination && IsWholeEcho(message, probe.Echo)
               ? TMatch::mtReply
               : TMatch::mtNone;
  return (message[0] == 1 || message[0] == 3) && QuotesProbe(message, QuotedIpv6Echo(message, probe), 128, probe)
             ? TMatch::mtError
             : TMatch::mtNone;
}

void RestoreWindowsTag(std::span<std::uint8_t> icmp, TMatch match, const TSentProbe &probe, const TEchoTag &tag,
                       const TAddress &source, const TAddress &local) {
  std::size_t echo = 0;
  // For an error the tag goes into the quoted request, located the same way Match* located it; for
  // a reply, echo stays 0, so the tag goes into the message's own bytes 4-7.
  if (match == TMatch::mtError)
    echo = probe.Family == FamilyIpv4 ? QuotedIpv4Echo(icmp, probe) : QuotedIpv6Echo(icmp, probe);
  if (match == TMatch::mtNone || (match == TMatch::mtError && echo == 0))
    return;
  std::uint8_t *at = &icmp[echo + 4];
  if (match == TMatch::mtError) {
    // The quoted request's own checksum covers its identifier and sequence.
    std::uint16_t sum = GetBE16(&icmp[echo + 2]);
    // Each of the tag's two 16-bit words is folded into the quoted request's checksum by the
    // incremental update, so that checksum matches the new tag without summing data the quote may
    // have cut.
    for (std::size_t word = 0; word < tag.size(); word += 2)
      sum = IdChecksumAfterChange(sum, GetBE16(at + word), GetBE16(&tag[word]));
    PutBE16(&icmp[echo + 2], sum);
  }
  std::copy(tag.begin(), tag.end(), at);
  // The outer checksum field is zeroed before the fresh sum, which then covers the new tag and any
  // changed quoted checksum.
  PutBE16(&icmp[2], 0);
  PutBE16(&icmp[2], probe.Family == FamilyIpv4 ? IcmpChecksum(icmp) : Icmpv6Checksum(icmp, source, local));
}

} // namespace IdProbe
