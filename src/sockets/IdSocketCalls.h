#pragma once

// The system calls every echo socket makes, written once: the send with its
// errors, the receive with its control data, and the error queue of an echo
// socket (a router's error about what we sent).

#include <QString>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <netinet/in.h>
#include <span>
#include <sys/socket.h>
#include <sys/types.h>

#include <linux/errqueue.h>

// Sends bytes as one datagram. Raises EIdSocketError, or EIdException
// "Package Size Too Big." (EMSGSIZE) and "Not all bytes sent.".
void IdSendTo(int fd, const sockaddr *to, socklen_t length, std::span<const std::uint8_t> bytes);
// Sends bytes to a dotted IPv4 address and port as one datagram; another
// address text raises EIdSocketError 10022, the send as IdSendTo.
void IdSendToDottedQuad(int fd, const QString &address, int port, std::span<const std::uint8_t> bytes);
// Raises what a send of that errno raises.
[[noreturn]] void IdRaiseSendError(int error);

// Sets an integer option; raises EIdSocketError.
void IdSetIntOption(int fd, int level, int option, int value);

// What the control messages of one receive say, IPv4 or IPv6.
struct TIdControlData {
  std::uint8_t Ttl = 0; // IP_TTL, IPV6_HOPLIMIT
  std::uint8_t Tos = 0;
  in_addr Local4{};  // IP_PKTINFO: where it came to
  in6_addr Local6{}; // IPV6_PKTINFO
  bool HasError = false;
  sock_extended_err Error{};
  sockaddr_storage Offender{}; // who sent the error
};

// One message off a socket, with the address it names (its sender; for a
// queued error, where the request went) and its control data.
struct TIdReceivedMessage {
  sockaddr_storage From{};
  alignas(cmsghdr) char Control[256];
  iovec Part{};
  msghdr Msg{};

  // Receives into data, at most size bytes, resumed after a signal.
  ssize_t Receive(int fd, void *data, std::size_t size, int flags);
  TIdControlData ReadControl();
};

// The oldest router's error (origin SO_EE_ORIGIN_ICMP or _ICMP6) in an echo
// socket's error queue, its quote in `quote`, passing over entries of other
// origins; false when there is none. When the queue was empty, a pending
// socket error is read and so cleared: else poll would keep reporting it
// and the next receive fail.
bool IdTakeQueuedError(int fd, std::uint8_t origin, std::span<std::uint8_t> quote, TIdReceivedMessage &message,
                       std::size_t &quoted);

// Drops what waits on a socket: datagrams, error-queue entries and a
// pending error. One poll when there is nothing. False when the socket is
// no longer open, or more keeps coming than a socket's queues hold.
bool IdDropWaiting(int fd);
