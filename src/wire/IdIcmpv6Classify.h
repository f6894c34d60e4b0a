#pragma once

// Classifying an ICMPv6 datagram: is it the answer to the echo being
// waited for? The datagram is laid out as on the wire, a 40-byte IPv6
// header (no extension headers) and then the ICMPv6 message; the socket
// services put the header in front of what an ICMPv6 socket hands over
// (IdIcmpv6Datagram.h).
//
// Only three kinds of message can be the answer:
// - an echo reply (129) carrying our identifier, the awaited sequence
//   number and the stamp of the request this echo sent;
// - a destination unreachable (1) or time exceeded (3) that quotes our
//   echo request (128) to the same three values, the stamp only where
//   the quote reaches it.
// Everything else (echo requests, neighbour discovery, a late reply to an
// earlier echo, a foreign identifier, anything cut short) is passed over.

#include "wire/IdEchoMatch.h"

#include <cstdint>
#include <span>

// Judges the datagram (IPv6 header first) as for IPv4; an answer's Bytes
// count the IPv6 header and its Ttl is the hop limit received. Reads
// nothing outside the datagram.
TIdEchoAnswer IdClassifyIcmpv6Datagram(std::span<const std::uint8_t> datagram, const TAwaitedEcho &awaited);
