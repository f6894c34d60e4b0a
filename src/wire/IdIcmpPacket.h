#pragma once

// Pure packet code: building the echo request and classifying a received
// datagram. No socket and no clock here, so tests and the fuzzer feed bytes
// straight in.

#include "sockets/IdException.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

enum class TReplyKind : std::uint8_t {
  rkEchoReply = 0,
  rkError = 1,
  rkTimedOut = 2,
  rkUnreachable = 3,
  rkTtlExceeded = 4,
};
using enum TReplyKind;

struct TReplyStatus {
  std::int32_t ReplyBytes = 0;
  QString ReplyAddress;
  std::uint8_t IcmpType = 0;
  std::uint16_t ReplySequence = 0;
  std::uint32_t RoundTripMs = 0;
  std::uint8_t ReplyTtl = 0;
  TReplyKind ReplyKind = rkEchoReply;
};

// Malformed or unexpected ICMP traffic.
class EIdIcmpException : public EIdException {
public:
  using EIdException::EIdException;
};

constexpr int IdIcmpRequestSize = 52;
constexpr int IdIcmpPayloadOffset = 20;
constexpr int IdIcmpPayloadSize = 32;
constexpr int IdIcmpReceiveBufferSize = 1024;

// The echo request as sent (the kernel puts a 20-byte IPv4 header in front).
// Identifier, sequence and stamp are little-endian, not network order.
//
//   0        1        2                 4                 6
//  +--------+--------+-----------------+-----------------+-----------------+
//  | type 8 | code 0 | checksum        | identifier (LE) | sequence (LE)   |
//  +--------+--------+-----------------+-----------------+-----------------+
//  | stamp (LE, 4 bytes)               | zero (8 bytes)                    |
//  +-----------------------------------+-----------------------------------+
//  | payload: 32 bytes of the data text, padded with 'E'       (20..51)    |
//  +-----------------------------------------------------------------------+
class TIdIcmpEchoRequest {
public:
  using TBytes = std::array<std::uint8_t, IdIcmpRequestSize>;

  TIdIcmpEchoRequest() { FBytes.fill(0); }

  std::uint8_t Type() const { return FBytes[0]; }
  void Type(std::uint8_t v) { FBytes[0] = v; }
  std::uint8_t Code() const { return FBytes[1]; }
  void Code(std::uint8_t v) { FBytes[1] = v; }
  std::uint16_t Checksum() const { return Get16(2); }
  void Checksum(std::uint16_t v) { Put16(2, v); }
  std::uint16_t Identifier() const { return Get16(4); }
  void Identifier(std::uint16_t v) { Put16(4, v); }
  std::uint16_t Sequence() const { return Get16(6); }
  void Sequence(std::uint16_t v) { Put16(6, v); }
  std::uint32_t Stamp() const;
  void Stamp(std::uint32_t v);
  // First 32 bytes of data; a shorter text is padded with 'E'.
  void Payload(const QByteArray &data);

  // RFC 1071 sum of all 52 bytes taken as little-endian words; stored
  // little-endian it verifies like any Internet checksum.
  std::uint16_t ComputeChecksum() const;

  // Fills every field in the order the request is built: zeros, header,
  // payload, then the checksum over the rest.
  static TIdIcmpEchoRequest Build(std::uint16_t identifier, std::uint16_t sequence,
                                  std::uint32_t stamp, const QByteArray &data);

  const TBytes &Bytes() const { return FBytes; }
  TBytes &Bytes() { return FBytes; }

private:
  std::uint16_t Get16(std::size_t at) const {
    return static_cast<std::uint16_t>(FBytes[at] | (FBytes[at + 1] << 8));
  }
  void Put16(std::size_t at, std::uint16_t v) {
    FBytes[at] = static_cast<std::uint8_t>(v & 0xFF);
    FBytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  TBytes FBytes;
};

// Classifies the datagram in a receive area of IdIcmpReceiveBufferSize bytes
// (bytes past n read as zero), n being the datagram's length (0: nothing came).
// Gives true when the wait is over, with status filled; false when the
// datagram is not the answer to awaitedSequence. Raises EIdIcmpException for
// a datagram too short or of a type other than 0, 3, 8, 11. Never reads
// outside the receive area.
bool IdClassifyDatagram(const std::uint8_t (&area)[IdIcmpReceiveBufferSize], int n,
                        std::uint16_t awaitedSequence, TReplyStatus &status);

// The values a wait that got no answer reports; RoundTripMs is left alone.
void IdSetTimedOut(TReplyStatus &status, std::uint16_t sequence);

// Builders for datagrams as the raw socket hands them over (IPv4 header in
// front). The simulated network and the tests use them, so scripted traffic
// has exactly the wire format the classification reads.
namespace IdIcmpWire {

QByteArray IpHeader(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl,
                    int payloadLength, int optionBytes = 0);
// An echo reply (type 0) or any other message whose body is copied from a request.
QByteArray EchoReply(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl,
                     const QByteArray &request, std::uint8_t type = 0);
// Destination unreachable (3) or time exceeded (11) quoting the offending IP
// header and the first 8 (or more) bytes of the request.
QByteArray ErrorQuoting(std::uint32_t router, std::uint32_t client, std::uint8_t ttl,
                        std::uint8_t type, std::uint8_t code, std::uint32_t requestDestination,
                        const QByteArray &request, int quotedBytes = 8);
std::uint32_t AddressFromText(const QString &dotted); // host order
QString AddressToText(std::uint32_t address);        // host order

} // namespace IdIcmpWire
