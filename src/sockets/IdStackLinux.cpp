#include "sockets/IdStackLinux.h"

#include "sockets/IdAddressText.h"
#include "sockets/IdBlockingCall.h"
#include "sockets/IdEchoFilter.h"
#include "sockets/IdException.h"
#include "sockets/IdIcmpv6Socket.h"
#include "sockets/IdIpv6Resolver.h"
#include "sockets/IdPingSocket.h"
#include "sockets/IdPollWait.h"
#include "sockets/IdRawSocketHelper.h"
#include "sockets/IdTicks.h"
#include "sockets/IdWinsockErrors.h"

#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace IdWinsock;

namespace {

// A dotted quad as the socket calls take it; false for any other text.
bool ToInAddr(const QString &text, in_addr &address) {
  const auto value = IdAddressText::ParseDottedQuad(text);
  if (!value)
    return false;
  address.s_addr = htonl(*value);
  return true;
}

// The IPv4 socket address of an address and a port.
sockaddr_in ToSockaddr(const in_addr &address, int port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<std::uint16_t>(port));
  sa.sin_addr = address;
  return sa;
}

// The text handed to getaddrinfo. ASCII goes as it is; other names go in
// their IDNA (ACE) form. Nothing may turn into another name on the way.
bool ResolverName(const QString &host, QByteArray &name) {
  if (host.contains(QChar(u'\0')))
    return false;
  bool ascii = true;
  for (QChar c : host)
    ascii = ascii && c.unicode() < 0x80;
  name = ascii ? host.toLatin1() : QUrl::toAce(host);
  return !name.isEmpty() || host.isEmpty();
}

} // namespace

std::unique_ptr<TIdStack> CreateLinuxStack() { return std::make_unique<TIdStackLinux>(); }

TIdStackLinux::TIdStackLinux() : TIdStackLinux(TIdRawSocketHelper::InstalledPath()) {}

TIdStackLinux::TIdStackLinux(const std::string &helperPath)
    : FHelper(std::make_unique<TIdRawSocketHelper>(helperPath)) {}

TIdStackLinux::~TIdStackLinux() {
  for (const auto &entry : FSockets)
    close(entry.first);
}

QString TIdStackLinux::ResolveHost(const QString &host) {
  QByteArray name;
  if (!ResolverName(host, name))
    RaiseSocketError(WSAHOST_NOT_FOUND);

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_RAW;
  addrinfo *found = nullptr;
  int rc = 0;
  int err = 0;
  IdRunBlocking([&] {
    rc = getaddrinfo(name.constData(), nullptr, &hints, &found);
    err = errno;
  });
  // Only a name without any IPv4 address may have an IPv6 one answer;
  // without that either, the IPv4 lookup's failure stands.
  if (QString ipv6; rc != 0 && IdResolveIpv6(name, ipv6))
    return ipv6;
  if (rc != 0)
    RaiseSocketError(FromResolverError(rc, err));
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);
  if (!found || !found->ai_addr || found->ai_family != AF_INET)
    RaiseSocketError(WSANO_DATA);

  const auto *sa = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
  return IdAddressText::DottedQuad(ntohl(sa->sin_addr.s_addr));
}

QString TIdStackLinux::AddressToHostName(const QString &address) {
  if (IdAddressText::IsIpv6(address))
    return IdIpv6HostName(address);
  in_addr parsed{};
  if (!ToInAddr(address, parsed))
    RaiseSocketError(WSAEINVAL);
  const sockaddr_in sa = ToSockaddr(parsed, 0);
  char name[NI_MAXHOST] = {};
  int rc = 0;
  int err = 0;
  IdRunBlocking([&] {
    rc = getnameinfo(reinterpret_cast<const sockaddr *>(&sa), sizeof sa, name, sizeof name, nullptr, 0, NI_NAMEREQD);
    err = errno;
  });
  if (rc != 0)
    RaiseSocketError(FromResolverError(rc, err));
  return QString::fromUtf8(name);
}

int TIdStackLinux::OpenRawDescriptor(int protocol) {
  const int family = protocol == IPPROTO_ICMPV6 ? AF_INET6 : AF_INET;
  if (protocol == IPPROTO_ICMP || protocol == IPPROTO_ICMPV6) {
    const TIdRawSocketHelper::TGrant grant = FHelper->Request(family);
    switch (grant.Kind) {
    case TIdRawSocketHelper::TGrant::Granted:
      return grant.Fd;
    case TIdRawSocketHelper::TGrant::Failed:
      RaiseLastErrno(grant.Error);
    case TIdRawSocketHelper::TGrant::Refused:
      // A helper without the right leaves the socket to this process.
      if (grant.Error != EPERM && grant.Error != EACCES) {
        errno = grant.Error;
        return -1;
      }
      break;
    case TIdRawSocketHelper::TGrant::Unavailable:
      break;
    }
  }
  return socket(family, SOCK_RAW | SOCK_CLOEXEC, protocol);
}

TIdStackSocketHandle TIdStackLinux::OpenRawSocket(int protocol) {
  if (protocol == IPPROTO_ICMPV6) {
    auto v6 = TIdIcmpv6Socket::Open(OpenRawDescriptor(protocol));
    const int fd = v6->Fd();
    std::lock_guard lock(FLock);
    FSockets.insert_or_assign(fd, TSocketEntry{-1, nullptr, std::move(v6)});
    return fd;
  }
  std::shared_ptr<TIdPingSocket> ping;
  int fd = OpenRawDescriptor(protocol);
  if (fd < 0) {
    // No right to raw sockets: ICMP echoes may still go through an echo
    // socket. If that is refused too, the raw socket's refusal stands.
    const int refused = errno;
    if (protocol == IPPROTO_ICMP && (refused == EPERM || refused == EACCES))
      fd = TIdPingSocket::Open();
    if (fd < 0)
      RaiseLastErrno(refused);
    ping = std::make_shared<TIdPingSocket>(fd);
  }
  if (!ping)
    IdApplyEchoFilter(fd);
  std::lock_guard lock(FLock);
  FSockets.insert_or_assign(fd, TSocketEntry{-1, std::move(ping), nullptr});
  return fd;
}

std::shared_ptr<TIdPingSocket> TIdStackLinux::PingSocket(TIdStackSocketHandle handle) {
  std::lock_guard lock(FLock);
  const auto found = FSockets.find(handle);
  return found == FSockets.end() ? nullptr : found->second.Ping;
}

std::shared_ptr<TIdIcmpv6Socket> TIdStackLinux::Icmpv6Socket(TIdStackSocketHandle handle) {
  std::lock_guard lock(FLock);
  const auto found = FSockets.find(handle);
  return found == FSockets.end() ? nullptr : found->second.V6;
}

void TIdStackLinux::SetSocketTtl(TIdStackSocketHandle handle, std::int32_t ttl) {
  // The echo client sets the time-to-live before every use of its socket,
  // five times an echo; the system is asked only when the value changes.
  {
    std::lock_guard lock(FLock);
    if (const auto found = FSockets.find(handle); found != FSockets.end() && found->second.AppliedTtl == ttl)
      return;
  }
  const int value = ttl;
  if (const auto v6 = Icmpv6Socket(handle))
    v6->SetHopLimit(value);
  else if (setsockopt(handle, IPPROTO_IP, IP_TTL, &value, sizeof value) != 0)
    RaiseLastErrno(errno);
  std::lock_guard lock(FLock);
  if (const auto found = FSockets.find(handle); found != FSockets.end())
    found->second.AppliedTtl = ttl;
}

void TIdStackLinux::SendDatagram(TIdStackSocketHandle handle, const QString &address, int port,
                                 const std::uint8_t *data, int length) {
  if (length < 0 || (!data && length > 0))
    RaiseSocketError(WSAEFAULT);
  if (const auto v6 = Icmpv6Socket(handle))
    return v6->Send(address, port, data, length);
  in_addr parsed{};
  if (!ToInAddr(address, parsed))
    RaiseSocketError(WSAEINVAL);
  const sockaddr_in sa = ToSockaddr(parsed, port);

  ssize_t sent;
  do {
    sent = sendto(handle, data, static_cast<size_t>(length), 0, reinterpret_cast<const sockaddr *>(&sa), sizeof sa);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) {
    if (errno == EMSGSIZE)
      throw EIdException(QStringLiteral("Package Size Too Big."));
    RaiseLastErrno(errno);
  }
  if (sent != length)
    throw EIdException(QStringLiteral("Not all bytes sent."));

  if (const auto ping = PingSocket(handle))
    ping->Sent({data, static_cast<std::size_t>(length)});
}

bool TIdStackLinux::WaitReadable(TIdStackSocketHandle handle, int ms) {
  if (const auto v6 = handle >= 0 ? Icmpv6Socket(handle) : nullptr)
    return v6->Wait(ms);
  const auto ping = handle >= 0 ? PingSocket(handle) : nullptr;
  if (ping && ping->HasPending())
    return true;
  // A datagram, or an error that the receive will report. On an echo socket
  // an error is a router's message in the error queue, or something that is
  // not ours to report: dropped, and the wait goes on.
  return IdPollReadable(handle, ms, [&](short revents) {
    return !ping || (revents & (POLLIN | POLLERR)) != POLLERR || ping->TakeQueuedError();
  });
}

int TIdStackLinux::ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) {
  if (length < 0 || (!buffer && length > 0))
    RaiseSocketError(WSAEFAULT);
  if (const auto ping = PingSocket(handle))
    return ping->Receive(buffer, length);
  if (const auto v6 = Icmpv6Socket(handle))
    return v6->Receive(buffer, length);
  ssize_t n;
  do {
    n = recv(handle, buffer, static_cast<size_t>(length), 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0)
    RaiseLastErrno(errno);
  return static_cast<int>(n);
}

void TIdStackLinux::CloseRawSocket(TIdStackSocketHandle handle) {
  {
    std::lock_guard lock(FLock);
    FSockets.erase(handle);
  }
  shutdown(handle, SHUT_WR);
  close(handle);
}
