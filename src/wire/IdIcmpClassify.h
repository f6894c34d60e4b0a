#pragma once

// Classifying an IPv4 datagram the raw socket handed over: is it the answer
// to the echo being waited for? Pure code over bytes, so tests and the
// fuzzer feed them straight in.
//
// A raw ICMP socket sees every ICMP message that reaches the machine: our
// own request on loopback, other programs' echoes, replies to earlier
// echoes, and whatever anyone chooses to send. Only a message that carries
// back what this very request carried is believed:
// - an echo reply (type 0) with our identifier, the awaited sequence number
//   and the stamp of the request this echo sent;
// - a destination-unreachable or time-exceeded message (types 3, 11) that
//   quotes an ICMP echo request with our identifier and the awaited
//   sequence number, and our stamp where the router quoted that far.
// Everything else is passed over.

#include "wire/IdEchoMatch.h"

#include <cstdint>
#include <span>

// Judges the datagram (IPv4 header first); reads nothing outside it.
TIdEchoAnswer IdClassifyDatagram(std::span<const std::uint8_t> datagram, const TAwaitedEcho &awaited);
