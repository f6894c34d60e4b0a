#include "sockets/IdStackLinux.h"

#include "sockets/IdAddressText.h"
#include "sockets/IdBlockingCall.h"
#include "sockets/IdException.h"
#include "sockets/IdIcmpv6Socket.h"
#include "sockets/IdIpv6Resolver.h"
#include "sockets/IdPingSocket.h"
#include "sockets/IdProber.h"
#include "sockets/IdRawIpv4Socket.h"
#include "sockets/IdWinsockErrors.h"

#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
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

// The resolver's reverse lookup, blocking where it is called: from the
// blocking-call seam or from a worker of the lookup pool, which is why it
// touches nothing but its argument.
QString ReverseLookup(const QString &address) {
  if (IdAddressText::IsIpv6(address))
    return IdIpv6HostName(address);
  in_addr parsed{};
  if (!ToInAddr(address, parsed))
    RaiseSocketError(WSAEINVAL);
  const sockaddr_in sa = ToSockaddr(parsed, 0);
  char name[NI_MAXHOST] = {};
  const int rc =
      getnameinfo(reinterpret_cast<const sockaddr *>(&sa), sizeof sa, name, sizeof name, nullptr, 0, NI_NAMEREQD);
  const int err = errno;
  if (rc != 0)
    RaiseSocketError(FromResolverError(rc, err));
  return QString::fromUtf8(name);
}

// Reverse lookups under way at once, at most: enough for the routers of a
// trace answering within a few tens of milliseconds of one another, few
// enough not to flood a resolver.
constexpr int LookupWorkers = 4;

// Closed sockets kept for the next echoes, at most, of each family: a ping
// needs one, a trace's hops in flight a few more at a time.
constexpr std::size_t MaxKept = 16;

} // namespace

std::unique_ptr<TIdStack> CreateLinuxStack() { return std::make_unique<TIdStackLinux>(); }

TIdStackLinux::TIdStackLinux() : TIdStackLinux(TIdProber::InstalledPath()) {}

TIdStackLinux::TIdStackLinux(const std::string &proberPath) : FProber(std::make_unique<TIdProber>(proberPath)) {
  UseLookups(std::make_unique<TIdLookupPool>(&ReverseLookup, LookupWorkers));
}

TIdStackLinux::~TIdStackLinux() {
  for (const auto &entry : FSockets)
    entry.second->Close();
  FSockets.clear();
  for (TFamily &family : FFamilies) {
    for (const auto &socket : family.Kept)
      socket->Close();
    family.Kept.clear();
  }
}

pid_t TIdStackLinux::ProberPid() { return FProber->ProberPid(); }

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
  QString name;
  IdRunBlocking([&] { name = ReverseLookup(address); });
  return name;
}

std::shared_ptr<TIdEchoSocket> TIdStackLinux::OpenWay(bool v6, TWay way) {
  switch (way) {
  case TWay::wyEchoSocket:
    return v6 ? std::shared_ptr<TIdEchoSocket>(TIdIcmpv6Socket::OpenEcho()) : TIdPingSocket::Open();
  case TWay::wyRawSocket:
    return v6 ? std::shared_ptr<TIdEchoSocket>(TIdIcmpv6Socket::OpenRaw()) : TIdRawIpv4Socket::Open(IPPROTO_ICMP);
  case TWay::wyProber:
    if (auto socket = FProber->Open(v6 ? AF_INET6 : AF_INET))
      return socket;
    errno = EACCES;
    return nullptr;
  case TWay::wyNone:
    break;
  }
  errno = EINVAL;
  return nullptr;
}

std::shared_ptr<TIdEchoSocket> TIdStackLinux::KeptSocket(bool v6) {
  std::lock_guard lock(FLock);
  auto &kept = FFamilies[v6].Kept;
  while (!kept.empty()) {
    std::shared_ptr<TIdEchoSocket> socket = std::move(kept.back());
    kept.pop_back();
    if (socket->Recycle())
      return socket;
    socket->Close();
  }
  return nullptr;
}

std::shared_ptr<TIdEchoSocket> TIdStackLinux::OpenEchoSocket(bool v6) {
  TFamily &family = FFamilies[v6];
  TWay way;
  {
    std::lock_guard lock(FLock);
    way = family.Way;
  }
  // The way that worked last, alone: no refused socket calls per echo.
  if (way != TWay::wyNone)
    if (auto socket = OpenWay(v6, way))
      return socket;
  {
    std::lock_guard lock(FLock);
    family.Way = TWay::wyNone;
    for (const auto &socket : family.Kept)
      socket->Close();
    family.Kept.clear();
  }
  std::shared_ptr<TIdEchoSocket> socket = OpenWay(v6, TWay::wyEchoSocket);
  way = TWay::wyEchoSocket;
  if (!socket) {
    socket = OpenWay(v6, TWay::wyRawSocket);
    way = TWay::wyRawSocket;
    const int refused = errno;
    if (!socket && (refused == EPERM || refused == EACCES)) {
      socket = FProber->Open(v6 ? AF_INET6 : AF_INET);
      way = TWay::wyProber;
    }
    if (!socket)
      RaiseLastErrno(refused);
  }
  std::lock_guard lock(FLock);
  family.Way = way;
  return socket;
}

TIdStackSocketHandle TIdStackLinux::OpenRawSocket(int protocol) {
  const bool v6 = protocol == IPPROTO_ICMPV6;
  const bool echo = v6 || protocol == IPPROTO_ICMP;
  std::shared_ptr<TIdEchoSocket> socket;
  if (echo) {
    socket = KeptSocket(v6);
    if (!socket)
      socket = OpenEchoSocket(v6);
  } else {
    socket = TIdRawIpv4Socket::Open(protocol);
    if (!socket)
      RaiseLastErrno(errno);
  }
  const int handle = socket->PollDescriptor();
  std::lock_guard lock(FLock);
  FSockets.insert_or_assign(handle, std::move(socket));
  if (echo)
    FEchoSockets.insert_or_assign(handle, TEchoOf{v6, FFamilies[v6].Way});
  else
    FEchoSockets.erase(handle);
  return handle;
}

bool TIdStackLinux::IsKeptLocked(TIdStackSocketHandle handle) const {
  for (const TFamily &family : FFamilies)
    for (const auto &kept : family.Kept)
      if (kept->PollDescriptor() == handle)
        return true;
  return false;
}

bool TIdStackLinux::IsKept(TIdStackSocketHandle handle) {
  std::lock_guard lock(FLock);
  return IsKeptLocked(handle);
}

std::shared_ptr<TIdEchoSocket> TIdStackLinux::Socket(TIdStackSocketHandle handle) {
  std::lock_guard lock(FLock);
  const auto found = FSockets.find(handle);
  return found == FSockets.end() ? nullptr : found->second;
}

std::shared_ptr<TIdEchoSocket> TIdStackLinux::OpenSocket(TIdStackSocketHandle handle) {
  if (auto socket = Socket(handle))
    return socket;
  if (handle < 0 || IsKept(handle))
    RaiseLastErrno(EBADF);
  // A descriptor opened elsewhere is taken for a raw socket, as the calls
  // of the socket services always took it.
  return std::make_shared<TIdRawIpv4Socket>(handle);
}

void TIdStackLinux::SetSocketTtl(TIdStackSocketHandle handle, std::int32_t ttl) {
  OpenSocket(handle)->SetTimeToLive(ttl);
}

void TIdStackLinux::SendDatagram(TIdStackSocketHandle handle, const QString &address, int port,
                                 const std::uint8_t *data, int length) {
  if (length < 0 || (!data && length > 0))
    RaiseSocketError(WSAEFAULT);
  OpenSocket(handle)->Send(address, port, {data, static_cast<std::size_t>(length)});
}

bool TIdStackLinux::WaitReadable(TIdStackSocketHandle handle, int ms) { return OpenSocket(handle)->Wait(ms); }

int TIdStackLinux::ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) {
  if (length < 0 || (!buffer && length > 0))
    RaiseSocketError(WSAEFAULT);
  return OpenSocket(handle)->Receive({buffer, static_cast<std::size_t>(length)});
}

void TIdStackLinux::CloseRawSocket(TIdStackSocketHandle handle) {
  std::shared_ptr<TIdEchoSocket> socket;
  {
    std::lock_guard lock(FLock);
    const auto found = FSockets.find(handle);
    if (found != FSockets.end()) {
      socket = std::move(found->second);
      FSockets.erase(found);
      const auto echo = FEchoSockets.find(handle);
      if (echo != FEchoSockets.end()) {
        TFamily &family = FFamilies[echo->second.V6];
        const bool keep = echo->second.Way == family.Way && family.Kept.size() < MaxKept;
        FEchoSockets.erase(echo);
        if (keep) {
          family.Kept.push_back(std::move(socket));
          return;
        }
      }
    } else if (IsKeptLocked(handle)) {
      // Closed once already: the descriptor is still ours.
      return;
    }
  }
  if (!socket)
    socket = std::make_shared<TIdRawIpv4Socket>(handle);
  socket->Close();
}
