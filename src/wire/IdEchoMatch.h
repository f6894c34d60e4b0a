#pragma once

// What the classifications of both families share: the echo being waited
// for, the verdict on a datagram, and the answer's values, its source
// address as a value of either family. Plain values, so the echo client
// and a program without Qt read the same results.

#include "wire/IdIpv6Address.h"

#include <cstdint>
#include <string>

class TIdIcmpEchoRequest;

// What the request being answered carried, and an answer must carry back.
struct TAwaitedEcho {
  std::uint16_t Identifier = 0;
  std::uint16_t Sequence = 0;
  std::uint32_t Stamp = 0;

  static TAwaitedEcho Of(const TIdIcmpEchoRequest &request);
};

enum class TDatagramVerdict : std::uint8_t {
  dvAnswer,    // the answer: the wait is over
  dvNotOurs,   // an echo reply or an error about an echo, but not about this one
  dvMalformed, // too short or malformed to be one of ours
  dvOtherType, // a type that never answers an echo
};

// What one echo comes to, in the echo client's record (TReplyStatus).
enum class TReplyKind : std::uint8_t {
  rkEchoReply = 0,
  rkError = 1,
  rkTimedOut = 2,
  rkUnreachable = 3,
  rkTtlExceeded = 4,
};
using enum TReplyKind;

enum class TIdFamily : std::uint8_t { Ipv4, Ipv6 };

// An address of either family.
struct TIdAddress {
  TIdFamily Family = TIdFamily::Ipv4;
  std::uint32_t Ipv4 = 0; // host byte order
  TIdIpv6Address Ipv6;

  static TIdAddress FromIpv4(std::uint32_t address) { return {TIdFamily::Ipv4, address, {}}; }
  static TIdAddress FromIpv6(const TIdIpv6Address &address) { return {TIdFamily::Ipv6, 0, address}; }
  bool operator==(const TIdAddress &) const = default;
};

// A datagram judged. Only for dvAnswer do the other fields hold the
// answer's values: Kind rkEchoReply, rkUnreachable or rkTtlExceeded;
// Bytes the whole datagram's length, the IP header counted; Ttl the time-to-live
// (hop limit) it arrived with.
struct TIdEchoAnswer {
  TDatagramVerdict Verdict = TDatagramVerdict::dvMalformed;
  TReplyKind Kind = rkError;
  std::int32_t Bytes = 0;
  TIdAddress Source;
  std::uint8_t IcmpType = 0;
  std::uint8_t Ttl = 0;

  // A datagram that does not end the wait, and why.
  static TIdEchoAnswer PassedOver(TDatagramVerdict verdict) {
    TIdEchoAnswer answer;
    answer.Verdict = verdict;
    return answer;
  }
};

// The text of an address: a dotted quad or RFC 5952 text.
std::string IdFormatAddress(const TIdAddress &address);
