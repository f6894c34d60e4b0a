/*
 * Connects IPv6 texts with the system's socket calls: it resolves names to zoned IPv6 text, turns
 * text back into a socket address with its scope, and looks up reverse names. All text goes
 * through IdAddressText, so a zone that ZoneOf writes reads back in IdIpv6SocketAddress.
 */
#include "sockets/IdIpv6Resolver.h"

#include "sockets/IdAddressText.h"
#include "sockets/IdBlockingCall.h"
#include "sockets/IdWinsockErrors.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <net/if.h>
#include <netdb.h>
#include <string>
#include <sys/socket.h>

using namespace IdWinsock;

namespace {

// The zone of a scope: the interface's name, or the number when none has it.
std::string ZoneOf(std::uint32_t scope) {
  if (scope == 0)
    return {};
  char name[IF_NAMESIZE] = {};
  if (if_indextoname(scope, name) != nullptr)
    return name;
  // An index without an interface name, say 7, becomes "7", which IdIpv6SocketAddress reads back
  // as the index.
  return std::to_string(scope);
}

} // namespace

bool IdResolveIpv6(const QByteArray &name, QString &address) {
  addrinfo hints{};
  hints.ai_family = AF_INET6;
  // One socket type keeps getaddrinfo from listing each address once per type.
  hints.ai_socktype = SOCK_RAW;
  addrinfo *found = nullptr;
  int rc = 0;
  IdRunBlocking([&] { rc = getaddrinfo(name.constData(), nullptr, &hints, &found); });
  if (rc != 0)
    return false;
  // Frees the list on every return from here on; only its first entry is used.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);
  if (!found || !found->ai_addr || found->ai_family != AF_INET6)
    return false;
  sockaddr_in6 sa{};
  std::memcpy(&sa, found->ai_addr, sizeof sa);
  TIdScopedIpv6Address parsed;
  std::memcpy(parsed.Address.Bytes.data(), &sa.sin6_addr, parsed.Address.Bytes.size());
  parsed.Zone = ZoneOf(sa.sin6_scope_id);
  address = IdAddressText::Ipv6(parsed);
  return true;
}

bool IdIpv6SocketAddress(const QString &address, int port, sockaddr_in6 &sa) {
  const auto parsed = IdAddressText::ParseIpv6(address);
  if (!parsed)
    return false;
  sa = {};
  sa.sin6_family = AF_INET6;
  sa.sin6_port = htons(static_cast<std::uint16_t>(port));
  std::memcpy(&sa.sin6_addr, parsed->Address.Bytes.data(), parsed->Address.Bytes.size());
  if (!parsed->Zone.empty()) {
    bool number = false;
    // A numeric zone is the index itself, so "fe80::1%3" gives 3; any other zone is looked up as
    // an interface name. A result of 0 (an unknown name, or zone "0") fails.
    const uint index = QString::fromStdString(parsed->Zone).toUInt(&number);
    sa.sin6_scope_id = number ? index : if_nametoindex(parsed->Zone.c_str());
    if (sa.sin6_scope_id == 0)
      return false;
  }
  return true;
}

QString IdIpv6HostName(const QString &address) {
  sockaddr_in6 sa{};
  if (!IdIpv6SocketAddress(address, 0, sa))
    RaiseSocketError(WSAEINVAL);
  char name[NI_MAXHOST] = {};
  // NI_NAMEREQD makes an address without a name fail, rather than come back as its own text.
  const int rc =
      getnameinfo(reinterpret_cast<const sockaddr *>(&sa), sizeof sa, name, sizeof name, nullptr, 0, NI_NAMEREQD);
  // Read at once, for the resolver's system-error case.
  const int err = errno;
  if (rc != 0)
    RaiseSocketError(FromResolverError(rc, err));
  return QString::fromUtf8(name);
}

TIdIpv6Address IdIpv6Value(const in6_addr &address) {
  TIdIpv6Address value;
  std::memcpy(value.Bytes.data(), &address, value.Bytes.size());
  return value;
}

QString IdIpv6Text(const in6_addr &address) { return IdAddressText::Ipv6({IdIpv6Value(address), {}}); }
