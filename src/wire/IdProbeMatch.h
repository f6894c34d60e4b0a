#pragma once

// The prober's "is this an answer to my request": what its raw sockets
// receive against the probes it sent. Pure code, free of Qt, so that the
// prober and the tests share it.
//
// An answer is first judged by the echo client's own classification
// (IdIcmpClassify.h, IdIcmpv6Classify.h), as the window will judge it; then
// it is believed only with a correct ICMP checksum (a raw socket does not
// check it) and only when it carries back what this very request carried:
// - an echo reply (0, 129) from the destination, with the identifier and
//   sequence the request went out with and the whole of its data;
// - a destination unreachable or time exceeded (3 and 11; 1 and 3 for
//   ICMPv6), from anywhere, quoting this request: its destination,
//   identifier and sequence, and its data as far as the quote reaches.
// Nothing else answers.

#include "wire/IdProbeMessage.h"

#include <array>
#include <cstdint>
#include <span>

namespace IdProbe {

// A probe as it left the prober.
struct TSentProbe {
  std::uint8_t Family = FamilyIpv4;
  TAddress Destination{};
  TEcho Echo{}; // as sent: the prober's identifier and sequence in bytes 4-7
};

enum class TMatch : std::uint8_t {
  mtNone,  // no answer to this probe
  mtReply, // its echo reply
  mtError, // a router's or host's error quoting it
};

// IPv4: the datagram as a raw socket gives it, IP header in front, whole.
TMatch MatchIpv4(std::span<const std::uint8_t> datagram, const TSentProbe &probe);
// ICMPv6: the message alone, with its source and the address it came to
// (for the checksum's pseudo-header).
TMatch MatchIpv6(std::span<const std::uint8_t> message, const TAddress &source, const TAddress &local,
                 const TSentProbe &probe);

// The identifier and sequence of an echo request (bytes 4-7), as one
// writer put them.
using TEchoTag = std::array<std::uint8_t, 4>;

// Puts the window's identifier and sequence (tag, as the window wrote them)
// back into an answer found by Match*, in the reply or in the quoted
// request, and makes every checksum right again: the quoted request's as
// the window's own request would carry it, the message's over what the
// window receives. icmp is the ICMP or ICMPv6 message; source and local
// matter for ICMPv6 only.
void RestoreWindowsTag(std::span<std::uint8_t> icmp, TMatch match, const TSentProbe &probe, const TEchoTag &tag,
                       const TAddress &source, const TAddress &local);

// The ICMP checksum (IPv4) or ICMPv6 checksum (with its pseudo-header) a
// message with its checksum field zero should carry, network order.
std::uint16_t IcmpChecksum(std::span<const std::uint8_t> icmp);
std::uint16_t Icmpv6Checksum(std::span<const std::uint8_t> message, const TAddress &source, const TAddress &local);

} // namespace IdProbe
