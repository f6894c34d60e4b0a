#include "sockets/IdRawIpv4Socket.h"

#include "sockets/IdEchoFilter.h"
#include "sockets/IdSocketCalls.h"
#include "sockets/IdWinsockErrors.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

std::shared_ptr<TIdRawIpv4Socket> TIdRawIpv4Socket::Open(int protocol) {
  const int fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, protocol);
  if (fd < 0)
    return nullptr;
  if (protocol == IPPROTO_ICMP && !IdApplyEchoFilter(fd)) {
    const int err = errno;
    close(fd);
    errno = err;
    return nullptr;
  }
  return std::make_shared<TIdRawIpv4Socket>(fd);
}

void TIdRawIpv4Socket::SetTimeToLive(std::int32_t ttl) {
  // The echo client sets the time-to-live before every use of its socket,
  // five times an echo; the system is asked only when the value changes.
  if (ttl == FAppliedTtl)
    return;
  IdSetIntOption(FFd, IPPROTO_IP, IP_TTL, ttl);
  FAppliedTtl = ttl;
}

void TIdRawIpv4Socket::Send(const QString &address, int port, std::span<const std::uint8_t> bytes) {
  IdSendToDottedQuad(FFd, address, port, bytes);
}

int TIdRawIpv4Socket::Receive(std::span<std::uint8_t> buffer) {
  ssize_t n;
  do {
    n = recv(FFd, buffer.data(), buffer.size(), 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0)
    IdWinsock::RaiseLastErrno(errno);
  return static_cast<int>(n);
}

bool TIdRawIpv4Socket::Recycle() { return IdDropWaiting(FFd); }

void TIdRawIpv4Socket::Close() {
  // Shutting down sending first, as a connected socket would want, only
  // ever fails on a socket that is not connected: left out.
  close(FFd);
}
