#include "sockets/IdStackLinux.h"

#include "sockets/IdException.h"
#include "wire/IdPingDatagram.h"
#include "sockets/IdWinsockErrors.h"

#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <linux/errqueue.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

using namespace IdWinsock;

namespace {

// Four decimal numbers 0-255 joined by dots, read as decimal even with
// leading zeros ("010.001.1.1" is 10.1.1.1), which inet_pton would refuse
// and inet_aton would read as octal.
bool ParseDottedQuad(const QString &text, in_addr &address) {
  if (!TIdStack::IsDottedQuad(text))
    return false;
  // Checked above: only digits and three dots, every number at most 255.
  std::uint32_t value = 0;
  std::uint32_t part = 0;
  for (const QChar c : text) {
    if (c == u'.') {
      value = (value << 8) | part;
      part = 0;
    } else {
      part = part * 10 + (c.unicode() - u'0');
    }
  }
  address.s_addr = htonl((value << 8) | part);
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

// An ICMP echo socket ("ping socket"), with the control data that lets its
// traffic be turned back into whole datagrams: the time-to-live, type of
// service and our own address of what arrives, and routers' errors in the
// error queue. -1 when the system refuses one.
int OpenIcmpDatagramSocket() {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd < 0)
    return -1;
  const int on = 1;
  for (const int option : {IP_RECVTTL, IP_RECVTOS, IP_PKTINFO, IP_RECVERR}) {
    if (setsockopt(fd, IPPROTO_IP, option, &on, sizeof on) != 0) {
      close(fd);
      return -1;
    }
  }
  return fd;
}

// Room for the control messages an echo socket sends along: IP_TTL, IP_TOS,
// IP_PKTINFO, and for the error queue IP_RECVERR with the offender address.
constexpr std::size_t ControlSpace =
    CMSG_SPACE(sizeof(int)) + CMSG_SPACE(1) + CMSG_SPACE(sizeof(in_pktinfo)) +
    CMSG_SPACE(sizeof(sock_extended_err) + sizeof(sockaddr_in)) + 64;

// The largest ICMP message an IPv4 datagram can carry.
constexpr std::size_t MaxIcmpMessage = 65535 - IdPingDatagram::IpHeaderLength;

// A router's quote is at most what fits in 576 bytes; this is ample.
constexpr std::size_t MaxQuote = 1024;

// Error-queue entries taken in one go; the kernel bounds the queue anyway.
constexpr int MaxErrorsPerTake = 64;

// What the control messages of one receive on an echo socket say.
struct TControlData {
  std::uint32_t Destination = 0; // host order
  std::uint8_t Ttl = 0;
  std::uint8_t Tos = 0;
  bool HasError = false;
  sock_extended_err Error{};
  std::uint32_t Offender = 0; // host order
};

TControlData ReadControl(msghdr &msg) {
  TControlData data;
  for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level != IPPROTO_IP)
      continue;
    const std::size_t size = c->cmsg_len - CMSG_LEN(0);
    if (c->cmsg_type == IP_TTL && size >= sizeof(int)) {
      int ttl = 0;
      std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
      data.Ttl = static_cast<std::uint8_t>(ttl);
    } else if (c->cmsg_type == IP_TOS && size >= 1) {
      data.Tos = *CMSG_DATA(c);
    } else if (c->cmsg_type == IP_PKTINFO && size >= sizeof(in_pktinfo)) {
      in_pktinfo info{};
      std::memcpy(&info, CMSG_DATA(c), sizeof info);
      data.Destination = ntohl(info.ipi_addr.s_addr);
    } else if (c->cmsg_type == IP_RECVERR && size >= sizeof(sock_extended_err)) {
      std::memcpy(&data.Error, CMSG_DATA(c), sizeof data.Error);
      data.HasError = true;
      if (size >= sizeof(sock_extended_err) + sizeof(sockaddr_in)) {
        sockaddr_in offender{};
        std::memcpy(&offender, CMSG_DATA(c) + sizeof(sock_extended_err), sizeof offender);
        if (offender.sin_family == AF_INET)
          data.Offender = ntohl(offender.sin_addr.s_addr);
      }
    }
  }
  return data;
}

// One message off an echo socket, with the address it names (its sender;
// for a queued error, where the request went) and its control data
// (ReadControl reads Msg).
struct TReceivedMessage {
  sockaddr_in From{};
  alignas(cmsghdr) char Control[ControlSpace];
  iovec Part{};
  msghdr Msg{};

  // Receives into data, at most size bytes, resumed after a signal.
  ssize_t Receive(int fd, void *data, std::size_t size, int flags) {
    Part = {data, size};
    Msg = {};
    Msg.msg_name = &From;
    Msg.msg_namelen = sizeof From;
    Msg.msg_iov = &Part;
    Msg.msg_iovlen = 1;
    Msg.msg_control = Control;
    Msg.msg_controllen = sizeof Control;
    ssize_t n;
    do {
      n = recvmsg(fd, &Msg, flags);
    } while (n < 0 && errno == EINTR);
    return n;
  }
};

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
  TSocketKind kind = TSocketKind::skRaw;
  int fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    // No right to raw sockets: ICMP echoes may still go through an echo
    // socket. If that is refused too, the raw socket's refusal stands.
    const int refused = errno;
    if (protocol == IPPROTO_ICMP && (refused == EPERM || refused == EACCES))
      fd = OpenIcmpDatagramSocket();
    if (fd < 0)
      RaiseLastErrno(refused);
    kind = TSocketKind::skIcmpDatagram;
  }
  std::lock_guard lock(FLock);
  // Made in place: an entry holds containers that allocate when made, and
  // a socket is opened for every echo.
  FSockets.erase(fd);
  FSockets.try_emplace(fd).first->second.Kind = kind;
  return fd;
}

TIdStackLinux::TSocketEntry *TIdStackLinux::Entry(TIdStackSocketHandle handle) {
  const auto found = FSockets.find(handle);
  return found == FSockets.end() ? nullptr : &found->second;
}

TIdStackLinux::TSocketKind TIdStackLinux::KindOf(TIdStackSocketHandle handle) {
  std::lock_guard lock(FLock);
  const TSocketEntry *entry = Entry(handle);
  return entry ? entry->Kind : TSocketKind::skRaw;
}

void TIdStackLinux::SetSocketTtl(TIdStackSocketHandle handle, std::int32_t ttl) {
  // The echo client sets the time-to-live before every use of its socket,
  // five times an echo; the system is asked only when the value changes.
  {
    std::lock_guard lock(FLock);
    if (const TSocketEntry *entry = Entry(handle); entry && entry->AppliedTtl == ttl)
      return;
  }
  const int value = ttl;
  if (setsockopt(handle, IPPROTO_IP, IP_TTL, &value, sizeof value) != 0)
    RaiseLastErrno(errno);
  std::lock_guard lock(FLock);
  if (TSocketEntry *entry = Entry(handle))
    entry->AppliedTtl = ttl;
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

  std::lock_guard lock(FLock);
  if (TSocketEntry *entry = Entry(handle); entry && entry->Kind == TSocketKind::skIcmpDatagram)
    entry->LastRequest = QByteArray(reinterpret_cast<const char *>(data), length);
}

bool TIdStackLinux::WaitReadable(TIdStackSocketHandle handle, int ms) {
  // poll passes over negative descriptors and would just let the time pass.
  if (handle < 0)
    RaiseLastErrno(EBADF);
  const bool echoSocket = KindOf(handle) == TSocketKind::skIcmpDatagram;
  if (echoSocket) {
    std::lock_guard lock(FLock);
    if (const TSocketEntry *entry = Entry(handle); entry && !entry->Pending.empty())
      return true;
  }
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
      // A datagram, or an error that the receive will report. On an echo
      // socket an error is a router's message in the error queue, or
      // something that is not ours to report: dropped, and the wait goes on.
      if (!echoSocket || (entry.revents & (POLLIN | POLLERR)) != POLLERR ||
          TakeQueuedErrors(handle))
        return true;
      if (remaining == 0)
        return false;
    } else if (errno != EINTR) {
      RaiseLastErrno(errno);
    }
    // Interrupted by a signal, or woken for nothing: go on with the time left.
    const std::uint64_t now = MonotonicMs();
    remaining = now >= deadline ? 0 : static_cast<int>(deadline - now);
  }
}

int TIdStackLinux::ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) {
  if (length < 0 || (!buffer && length > 0))
    RaiseSocketError(WSAEFAULT);
  if (KindOf(handle) == TSocketKind::skIcmpDatagram)
    return ReceiveEchoDatagram(handle, buffer, length);
  ssize_t n;
  do {
    n = recv(handle, buffer, static_cast<size_t>(length), 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0)
    RaiseLastErrno(errno);
  return static_cast<int>(n);
}

bool TIdStackLinux::TakeQueuedErrors(TIdStackSocketHandle handle) {
  QByteArray lastRequest;
  {
    std::lock_guard lock(FLock);
    if (const TSocketEntry *entry = Entry(handle))
      lastRequest = entry->LastRequest;
  }
  std::vector<QByteArray> taken;
  bool queueEmpty = true;
  for (int k = 0; k < MaxErrorsPerTake; ++k) {
    char quoted[MaxQuote];
    TReceivedMessage message;
    const ssize_t n = message.Receive(handle, quoted, sizeof quoted, MSG_ERRQUEUE | MSG_DONTWAIT);
    if (n < 0)
      break;
    queueEmpty = false;
    const TControlData data = ReadControl(message.Msg);
    // Local errors (a send refused, for instance) were reported by the call
    // that met them.
    if (!data.HasError || data.Error.ee_origin != SO_EE_ORIGIN_ICMP)
      continue;
    IdPingDatagram::TQueuedError error;
    error.Offender = data.Offender;
    error.Destination = data.Destination;
    error.Ttl = data.Ttl;
    error.Tos = data.Tos;
    error.Type = data.Error.ee_type;
    error.Code = data.Error.ee_code;
    error.Info = data.Error.ee_info;
    error.RequestDestination = ntohl(message.From.sin_addr.s_addr);
    taken.push_back(IdPingDatagram::FromQueuedError(
        error, QByteArray(quoted, static_cast<qsizetype>(n)), lastRequest));
  }
  if (queueEmpty) {
    // A pending socket error with nothing queued would keep poll reporting
    // one and fail the next receive: read it, and so clear it.
    int ignored = 0;
    socklen_t size = sizeof ignored;
    getsockopt(handle, SOL_SOCKET, SO_ERROR, &ignored, &size);
  }
  std::lock_guard lock(FLock);
  TSocketEntry *entry = Entry(handle);
  if (!entry)
    return false;
  entry->Pending.insert(entry->Pending.end(), taken.begin(), taken.end());
  return !entry->Pending.empty();
}

int TIdStackLinux::ReceiveEchoDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer,
                                       int length) {
  // A router's error waiting in the queue comes first: while it waits, the
  // socket's pending error would fail the plain receive.
  TakeQueuedErrors(handle);
  QByteArray datagram;
  QByteArray lastRequest;
  {
    std::lock_guard lock(FLock);
    if (TSocketEntry *entry = Entry(handle)) {
      lastRequest = entry->LastRequest;
      if (!entry->Pending.empty()) {
        datagram = entry->Pending.front();
        entry->Pending.pop_front();
      }
    }
  }

  if (datagram.isEmpty()) {
    std::vector<char> bytes(MaxIcmpMessage);
    TReceivedMessage message;
    const ssize_t n = message.Receive(handle, bytes.data(), bytes.size(), 0);
    if (n < 0) {
      const int err = errno;
      // An error that came in after the wait fails the plain receive; it is
      // the datagram to give.
      if (TakeQueuedErrors(handle))
        return ReceiveEchoDatagram(handle, buffer, length);
      RaiseLastErrno(err);
    }
    const TControlData data = ReadControl(message.Msg);
    IdPingDatagram::TReplyInfo info;
    info.Source = ntohl(message.From.sin_addr.s_addr);
    info.Destination = data.Destination;
    info.Ttl = data.Ttl;
    info.Tos = data.Tos;
    datagram = IdPingDatagram::FromReply(
        info, QByteArray(bytes.data(), static_cast<qsizetype>(n)), lastRequest);
  }

  // Like a raw socket's receive: what fits, and its count.
  const int count = std::min(static_cast<int>(datagram.size()), length);
  if (count > 0)
    std::memcpy(buffer, datagram.constData(), static_cast<std::size_t>(count));
  return count;
}

void TIdStackLinux::CloseRawSocket(TIdStackSocketHandle handle) {
  {
    std::lock_guard lock(FLock);
    FSockets.erase(handle);
  }
  shutdown(handle, SHUT_WR);
  close(handle);
}
