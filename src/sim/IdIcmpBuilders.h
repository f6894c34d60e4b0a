#pragma once

// Builders of datagrams as the socket services hand them over: IPv4 ones
// with their IPv4 header in front, ICMPv6 ones behind a 40-byte IPv6
// header. The simulated network and the tests script their traffic with
// them, over the same codec the classification reads, so scripted traffic
// cannot drift from the wire format. IPv4 addresses in host byte order;
// IPv6 addresses as RFC 5952 texts (a text that is no address counts as "::").
// Scripts read their dotted addresses with IdParseDottedQuad.

#include "wire/IdEchoMatch.h"
#include "wire/IdIcmpEchoRequest.h"
#include "wire/IdIpv4Address.h"
#include "wire/IdPingDatagram.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace IdIcmpBuilders {

// The header of TIdIpv4Header::ForIcmp, as bytes.
QByteArray IpHeader(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl, int payloadLength,
                    int optionBytes = 0);
// An echo reply (type 0) or any other message whose body is copied from a request.
QByteArray EchoReply(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl, const QByteArray &request,
                     std::uint8_t type = 0);
// Destination unreachable (3) or time exceeded (11) quoting the offending IP
// header and the first 8 (or more) bytes of the request.
QByteArray ErrorQuoting(std::uint32_t router, std::uint32_t client, std::uint8_t ttl, std::uint8_t type,
                        std::uint8_t code, std::uint32_t requestDestination, const QByteArray &request,
                        int quotedBytes = 8);

// A crafted datagram made the answer to a request as far as identifier and
// stamp go: the request's identifier and stamp put into the echo message
// (types 0 and 8) or into the quoted request (types 3 and 11), as far as
// the datagram reaches, and the ICMP checksum sealed again. The sequence
// number stays as crafted; other types come back unchanged.
QByteArray AnswerTo(const QByteArray &datagram, const QByteArray &request);

// The ping socket's conversions (IdPingDatagram.h), giving the whole datagram.
QByteArray PingReply(const IdPingDatagram::TReplyInfo &info, const QByteArray &message, const QByteArray &lastRequest);
QByteArray PingError(const IdPingDatagram::TQueuedError &error, const QByteArray &quoted,
                     const QByteArray &lastRequest);

} // namespace IdIcmpBuilders

namespace IdIcmpv6Builders {

// The IPv6 header of a datagram carrying payloadLength bytes of ICMPv6.
QByteArray IpHeader(const QString &source, const QString &destination, std::uint8_t hopLimit, int payloadLength);
// The IPv6 header in front of an ICMPv6 message; the message's checksum is
// computed over the pseudo-header when seal is true, else left as it is.
QByteArray Datagram(const QString &source, const QString &destination, std::uint8_t hopLimit, QByteArray message,
                    bool seal = true);
// An echo reply (129) or any other message whose body is the request's.
QByteArray EchoReply(const QString &source, const QString &destination, std::uint8_t hopLimit,
                     const QByteArray &request, std::uint8_t type = 129);
// Destination unreachable (1) or time exceeded (3) quoting the request
// after its IPv6 header (client -> requestDestination, hop limit 1), as
// much of it as quotedBytes says (-1: all, as routers do).
QByteArray ErrorQuoting(const QString &router, const QString &client, std::uint8_t hopLimit, std::uint8_t type,
                        std::uint8_t code, const QString &requestDestination, const QByteArray &request,
                        int quotedBytes = -1);

} // namespace IdIcmpv6Builders
