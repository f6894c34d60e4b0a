#pragma once

// The IPv6 side of the resolver and of socket addresses: what the POSIX
// stack asks once a name has no IPv4 address, or is given an IPv6 text.

#include "wire/IdIpv6Address.h"

#include <QByteArray>
#include <QString>

#include <netinet/in.h>

// The first IPv6 address of a name (or of an IPv6 literal with a zone), as
// RFC 5952 text with "%zone" for a scoped one; false when the resolver has
// none.
bool IdResolveIpv6(const QByteArray &name, QString &address);

// The reverse name of an IPv6 text; raises EIdSocketError as the IPv4
// lookup does (WSAEINVAL for a text that is no address). It blocks in the
// resolver itself: the caller puts it behind the blocking-call seam, or on
// a worker thread.
QString IdIpv6HostName(const QString &address);

// The socket address of an IPv6 text and a port; the zone, an interface
// name or index, becomes the scope. False for a text that is no address or
// names no interface here.
bool IdIpv6SocketAddress(const QString &address, int port, sockaddr_in6 &sa);

// An address received, as a value and as RFC 5952 text without a zone.
TIdIpv6Address IdIpv6Value(const in6_addr &address);
QString IdIpv6Text(const in6_addr &address);
