#pragma once

// Builders for ICMPv6 datagrams as the socket services hand them over: a
// 40-byte IPv6 header, then the ICMPv6 message. The socket services build
// the ones an ICMPv6 socket's traffic stands for, the simulated network
// and the tests script theirs with the same code, so every path has the
// wire format the classification reads. Addresses are RFC 5952 texts
// (IdIpv6Address.h); a text that is no address counts as "::".

#include "wire/IdIcmpEchoRequest.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace IdIcmpv6Wire {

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

// The echo client's request turned into an ICMPv6 echo request (128): the
// same 52 bytes, the checksum left zero for the kernel to fill, since it
// covers our own address, which only the kernel knows.
void ToIcmpv6Echo(TIdIcmpEchoRequest &request);

} // namespace IdIcmpv6Wire
