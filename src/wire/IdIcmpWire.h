#pragma once

// Builders for datagrams as the raw socket hands them over (IPv4 header in
// front). The simulated network and the tests use them, so scripted traffic
// has exactly the wire format the classification reads. Addresses in host
// byte order.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace IdIcmpWire {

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

// A dotted quad as IdParseDottedQuad reads it; 0 for any other text.
std::uint32_t AddressFromText(const QString &dotted);
QString AddressToText(std::uint32_t address);

} // namespace IdIcmpWire
