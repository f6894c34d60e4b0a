#pragma once

// What the window's socket services and the prober (src/helper) say to each
// other over their socket pair (SOCK_SEQPACKET: one message a datagram,
// never split or joined). The prober holds raw ICMP and ICMPv6 sockets and
// never gives them away: the window sends it the echo request it built,
// and gets back only what answers that very request. Plain bytes over the
// C++ library, free of Qt: the prober links this file.
//
// Request, window to prober, exactly RequestSize (84) bytes:
//
//   0                 4         5        6          7        8
//  +-----------------+---------+--------+----------+--------+
//  | 'Z' 'D' 'R' 'p' | version | family | hops     | 0      |
//  +-----------------+---------+--------+----------+--------+
//  | cookie (BE 32)                     | wait ms (BE 16)   | scope    |  8..15
//  +------------------------------------+-------------------+----------+
//  | destination: 16 bytes (IPv4: the first 4, then zeros)             | 16..31
//  +-------------------------------------------------------------------+
//  | the 52-byte echo request (type 8 or 128, code 0)                   | 32..83
//  +-------------------------------------------------------------------+
//
//   family 4 or 6; hops (time-to-live or hop limit) 1 to 255; the cookie
//   is the window's name for this probe, carried back by everything that
//   concerns it; the prober forgets the probe wait ms (1 to MaxWaitMs)
//   after sending it; scope (BE 16) is the interface index of a link-local
//   IPv6 destination, else 0. The prober writes the checksum itself.
//
// From the prober, a header of AnswerHeaderSize (48) bytes, then for an
// answer the datagram:
//
//   0                 4         5        6                 8
//  +-----------------+---------+--------+-----------------+
//  | 'Z' 'D' 'R' 'a' | version | kind   | code (BE 16)    |
//  +-----------------+---------+--------+-----------------+
//  | cookie (BE 32)  | hops | family | length (BE 16)     |  8..15
//  +-----------------+------+--------+--------------------+
//  | source: 16 bytes                                     | 16..31
//  | local address: 16 bytes                              | 32..47
//  +------------------------------------------------------+
//  | datagram: `length` bytes                             |
//  +------------------------------------------------------+
//
//   kind Ready: once per family when the prober starts; code is 0 when it
//     holds that family's socket, else the errno the kernel refused it with.
//   kind Failed: the probe `cookie` was taken but the kernel refused its
//     send; code is that errno, never 0.
//   kind Refused: the request was not taken; code is a TRefusal.
//   kind Answer: what answered the probe `cookie`. IPv4: the whole
//     datagram as a raw socket gives it, IP header in front. IPv6: the
//     ICMPv6 message alone, with its source, the address it came to and
//     the hop limit it arrived with. Identifier, sequence and checksums are
//     those of the request the window built.
//
//   A probe that left is not acknowledged: the window learns of it only by
//   its answer, if any comes, so one request costs no round trip. Refused
//   and Failed come at once, before any later request is read.
//
// On the wire, the prober's echo request carries an identifier and a
// sequence of its own choosing (32 random bits, unique among its probes
// waiting), not the window's: another user, who may start probers of their
// own, cannot guess them, and routers quote no more of a request than its
// first 8 bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace IdProbe {

constexpr std::uint8_t Version = 3;
constexpr std::size_t EchoSize = 52;
constexpr std::size_t RequestSize = 84;
constexpr std::size_t AnswerHeaderSize = 48;
// Large enough for any error a router sends about a 52-byte echo.
constexpr std::size_t MaxDatagram = 1280;
constexpr std::size_t MaxAnswerSize = AnswerHeaderSize + MaxDatagram;

// The prober's limits.
constexpr int MaxOutstanding = 128;
constexpr int MaxPerSecond = 500;
constexpr int MaxWaitMs = 10000;

constexpr std::uint8_t FamilyIpv4 = 4;
constexpr std::uint8_t FamilyIpv6 = 6;

using TAddress = std::array<std::uint8_t, 16>;
using TEcho = std::array<std::uint8_t, EchoSize>;
using TRequestBytes = std::array<std::uint8_t, RequestSize>;

struct TRequest {
  std::uint8_t Family = FamilyIpv4;
  std::uint8_t Hops = 0;
  std::uint32_t Cookie = 0;
  std::uint16_t WaitMs = 0;
  std::uint16_t Scope = 0; // IPv6 only: the interface of a link-local destination
  TAddress Destination{};
  TEcho Echo{};
};

// Why the prober did not take a request.
enum class TRefusal : std::uint16_t {
  rfNone = 0,
  rfSize,        // not exactly RequestSize bytes
  rfVersion,     // not this format's magic and version
  rfFamily,      // neither 4 nor 6
  rfHops,        // time-to-live 0
  rfWait,        // wait 0 or past MaxWaitMs
  rfEchoType,    // not an echo request of the family (8, 128)
  rfEchoCode,    // code not 0
  rfDestination, // not a unicast address
  rfBusy,        // MaxOutstanding probes already wait
  rfRate,        // MaxPerSecond probes sent within the last second
  rfNoSocket,    // the prober holds no socket of that family
  rfControl,     // something came along with the request (a descriptor)
  rfPadding,     // a byte that must be zero was not
};

// A short English reason, for logs and tests.
const char *RefusalText(TRefusal refusal);

TRequestBytes EncodeRequest(const TRequest &request);
// Reads a request and checks everything that depends on it alone (not the
// limits or the sockets). The cookie is read whenever there are bytes
// enough for it, so that a refusal names the request.
TRefusal DecodeRequest(std::span<const std::uint8_t> bytes, TRequest &request);

// Unicast destinations only: IPv4 not in 0.0.0.0/8, 224.0.0.0/4 (multicast)
// or 240.0.0.0/4 (reserved, broadcast); IPv6 not ::, ff00::/8 or an
// IPv4-mapped address.
bool IsUnicastIpv4(std::span<const std::uint8_t, 4> address);
bool IsUnicastIpv6(std::span<const std::uint8_t, 16> address);

enum class TAnswerKind : std::uint8_t {
  akReady = 1,
  akFailed = 2,
  akRefused = 3,
  akAnswer = 4,
};

struct TAnswer {
  TAnswerKind Kind = TAnswerKind::akAnswer;
  std::uint16_t Code = 0;
  std::uint32_t Cookie = 0;
  std::uint8_t Hops = 0;
  std::uint8_t Family = FamilyIpv4;
  TAddress Source{};
  TAddress Local{};
  std::span<const std::uint8_t> Datagram;
};

// Writes the answer into out (MaxAnswerSize bytes are always enough);
// gives the bytes written, 0 when it does not fit.
std::size_t EncodeAnswer(const TAnswer &answer, std::span<std::uint8_t> out);
// Reads a message from the prober as the window must: every field checked
// (magic, version, kind, family, sizes, zero fields); false for anything
// else. Datagram points into bytes.
bool DecodeAnswer(std::span<const std::uint8_t> bytes, TAnswer &answer);

} // namespace IdProbe
