#include "sockets/IdStackLinux.h"

#include "sockets/IdException.h"
#include "sockets/IdWinsockErrors.h"

#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <ctime>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace IdWinsock;

namespace {

// Four decimal numbers 0-255 joined by dots, read as decimal even with
// leading zeros ("010.001.1.1" is 10.1.1.1), which inet_pton would refuse
// and inet_aton would read as octal.
bool ParseDottedQuad(const QString &text, in_addr &address) {
  if (!TIdStack::IsDottedQuad(text))
    return false;
  std::uint32_t value = 0;
  for (const auto &part : text.split(u'.'))
    value = (value << 8) | part.toUInt();
  address.s_addr = htonl(value);
  return true;
}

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

std::uint64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

} // namespace

std::unique_ptr<TIdStack> CreateLinuxStack() { return std::make_unique<TIdStackLinux>(); }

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
  const int rc = getaddrinfo(name.constData(), nullptr, &hints, &found);
  const int err = errno;
  if (rc != 0)
    RaiseSocketError(FromResolverError(rc, err));
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);
  if (!found || !found->ai_addr || found->ai_family != AF_INET)
    RaiseSocketError(WSANO_DATA);

  const auto *sa = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &sa->sin_addr, text, sizeof text);
  return QString::fromLatin1(text);
}

QString TIdStackLinux::AddressToHostName(const QString &address) {
  in_addr parsed{};
  if (!ParseDottedQuad(address, parsed))
    RaiseSocketError(WSAEINVAL);
  const sockaddr_in sa = ToSockaddr(parsed, 0);
  char name[NI_MAXHOST] = {};
  const int rc = getnameinfo(reinterpret_cast<const sockaddr *>(&sa), sizeof sa, name, sizeof name,
                             nullptr, 0, NI_NAMEREQD);
  const int err = errno;
  if (rc != 0)
    RaiseSocketError(FromResolverError(rc, err));
  return QString::fromUtf8(name);
}

TIdStackSocketHandle TIdStackLinux::OpenRawSocket(int protocol) {
  const int fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, protocol);
  if (fd < 0)
    RaiseLastErrno(errno);
  std::lock_guard lock(FLock);
  FSockets[fd] = TSocketKind::skRaw;
  return fd;
}

void TIdStackLinux::SetSocketTtl(TIdStackSocketHandle handle, std::int32_t ttl) {
  const int value = ttl;
  if (setsockopt(handle, IPPROTO_IP, IP_TTL, &value, sizeof value) != 0)
    RaiseLastErrno(errno);
}

void TIdStackLinux::SendDatagram(TIdStackSocketHandle handle, const QString &address, int port,
                                 const std::uint8_t *data, int length) {
  if (length < 0 || (!data && length > 0))
    RaiseSocketError(WSAEFAULT);
  in_addr parsed{};
  if (!ParseDottedQuad(address, parsed))
    RaiseSocketError(WSAEINVAL);
  const sockaddr_in sa = ToSockaddr(parsed, port);

  ssize_t sent;
  do {
    sent = sendto(handle, data, static_cast<size_t>(length), 0,
                  reinterpret_cast<const sockaddr *>(&sa), sizeof sa);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) {
    if (errno == EMSGSIZE)
      throw EIdException(QStringLiteral("Package Size Too Big."));
    RaiseLastErrno(errno);
  }
  if (sent != length)
    throw EIdException(QStringLiteral("Not all bytes sent."));
}

bool TIdStackLinux::WaitReadable(TIdStackSocketHandle handle, int ms) {
  // poll passes over negative descriptors and would just let the time pass.
  if (handle < 0)
    RaiseLastErrno(EBADF);
  // A negative time would make poll wait for ever: look once instead.
  const int total = ms < 0 ? 0 : ms;
  const std::uint64_t deadline = MonotonicMs() + static_cast<std::uint64_t>(total);
  int remaining = total;
  for (;;) {
    pollfd entry{handle, POLLIN, 0};
    const int rc = poll(&entry, 1, remaining);
    if (rc == 0)
      return false;
    if (rc > 0) {
      if (entry.revents & POLLNVAL)
        RaiseLastErrno(EBADF);
      // A datagram, or an error that the receive will report.
      return true;
    }
    if (errno != EINTR)
      RaiseLastErrno(errno);
    // Interrupted by a signal: go on with the time left.
    const std::uint64_t now = MonotonicMs();
    remaining = now >= deadline ? 0 : static_cast<int>(deadline - now);
  }
}

int TIdStackLinux::ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) {
  if (length < 0 || (!buffer && length > 0))
    RaiseSocketError(WSAEFAULT);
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
