/*
 * Builds ICMP messages byte by byte and sends or receives them on a raw socket opened inside a
 * named network namespace. Identifier, sequence and stamp fields are written little-endian, as the
 * echo client reads them, while IP header fields and all checksums are big-endian. Sealed zeroes
 * and then fills the ICMP checksum, so each builder makes every other change before calling it.
 * NextEchoRequest strips the IP header and keeps only echo requests, and the builders turn such a
 * seen request into replies, forged replies or messages of other types.
 */
#include "HostileSender.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace ZdrHostile {
namespace {

// Reads errno when called, so it must come straight after the failing call, before anything else
// can change errno.
[[noreturn]] void ThrowErrno(const std::string &what) { throw std::system_error(errno, std::generic_category(), what); }

// Waits until fd is readable or the deadline (NowMs) passes.
bool ReadableBy(int fd, std::int64_t deadline) {
  for (;;) {
    // Recomputed on each pass, so a poll interrupted by a signal retries with only the time left;
    // a left of 0 still polls once and sees only what is already queued.
    const std::int64_t left = deadline - NowMs();
    if (left < 0)
      return false;
    pollfd p{fd, POLLIN, 0};
    const int rc = poll(&p, 1, static_cast<int>(left));
    if (rc < 0 && errno == EINTR)
      continue;
    return rc > 0;
  }
}

std::uint32_t Address(const std::string &dotted) {
  in_addr a{};
  if (inet_pton(AF_INET, dotted.c_str(), &a) != 1)
    throw std::invalid_argument("not a dotted address: " + dotted);
  return ntohl(a.s_addr);
}

// Big-endian, high byte first: 0x1234 stores 0x12 then 0x34.
void PutBE16(TBytes &b, size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

void PutLE16(TBytes &b, size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Little-endian, low byte first: 0x01020304 stores 04 03 02 01.
void PutLE32(TBytes &b, size_t at, std::uint32_t v) {
  for (size_t i = 0; i < 4; ++i)
    b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetLE32(const TBytes &b, size_t at) {
  std::uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return v;
}

void PutBE32(TBytes &b, size_t at, std::uint32_t v) {
  for (size_t i = 0; i < 4; ++i)
    b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// RFC 1071, over network-order words.
std::uint16_t Checksum(const TBytes &b) {
  // Sums 16-bit words into 32 bits and pads an odd last byte with a zero low byte. Carries are
  // folded back until none remain, then the sum is complemented; for example, 0x1FFFE folds to
  // 0xFFFF and gives 0x0000.
  std::uint32_t sum = 0;
  for (size_t i = 0; i + 1 < b.size(); i += 2)
    sum += static_cast<std::uint32_t>((b[i] << 8) | b[i + 1]);
  if (b.size() % 2 != 0)
    sum += static_cast<std::uint32_t>(b.back() << 8);
  while (sum >> 16)
    sum = (sum >> 16) + (sum & 0xFFFF);
  return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

TBytes Sealed(TBytes icmp) {
  // The checksum field must be zero while summing, or its old value would be folded into the new
  // one.
  PutBE16(icmp, 2, 0);
  PutBE16(icmp, 2, Checksum(icmp));
  return icmp;
}

// An ICMP error message of this type and code, 4 bytes of rest (gateway
// or unused), then the quoted datagram.
TBytes ErrorMessage(std::uint8_t type, std::uint8_t code, std::uint32_t rest, const TBytes &quoted) {
  // Eight-byte header: type, code, checksum at bytes 2-3, and the rest field at bytes 4-7.
  TBytes icmp(8, 0);
  icmp[0] = type;
  icmp[1] = code;
  PutBE32(icmp, 4, rest);
  icmp.insert(icmp.end(), quoted.begin(), quoted.end());
  return Sealed(icmp);
}

} // namespace

std::int64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  // Whole milliseconds, with nanoseconds truncated.
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void SleepMs(int ms) {
  // nanosleep writes the time still left back into t, so a sleep interrupted by a signal resumes
  // for only the remainder.
  timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1000000};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// ---------------------------------------------------------------------------

THostileSocket::THostileSocket(const std::string &ns) {
  ZdrTest::TNetnsEnter enter(ns);
  // Created while the namespace is entered, so the socket belongs to that namespace.
  FFd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (FFd < 0)
    ThrowErrno("raw ICMP socket in " + ns);
}

THostileSocket::~THostileSocket() {
  if (FFd >= 0)
    close(FFd);
}

void THostileSocket::SendTo(const std::string &address, const TBytes &message) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(Address(address));
  // A queue full for a moment is no reason to give up a crafted message.
  for (int attempt = 0;; ++attempt) {
    const ssize_t n = sendto(FFd, message.data(), message.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
    if (n == static_cast<ssize_t>(message.size()))
      return;
    // Retries transient failures up to 1000 times, about 1 ms apart, before throwing; a short send
    // is never retried.
    if (n < 0 && (errno == EINTR || errno == ENOBUFS || errno == EAGAIN) && attempt < 1000) {
      SleepMs(1);
      continue;
    }
    if (n < 0)
      ThrowErrno("sendto " + address);
    throw std::runtime_error("sendto " + address + ": short send");
  }
}

TSeenRequest THostileSocket::AwaitEchoRequest(int ms) {
  if (std::optional<TSeenRequest> seen = NextEchoRequest(ms))
    return *seen;
  throw std::runtime_error("no echo request arrived within " + std::to_string(ms) + " ms");
}

std::optional<TSeenRequest> THostileSocket::NextEchoRequest(int ms) {
  // The deadline is fixed once, so datagrams that are skipped do not extend the wait.
  const std::int64_t deadline = NowMs() + ms;
  // Large enough for any IPv4 datagram, so none is cut short.
  std::uint8_t datagram[65536];
  while (ReadableBy(FFd, deadline)) {
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = recvfrom(FFd, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      ThrowErrno("recvfrom");
    // The low nibble of the first byte is the header length in 32-bit words, so 0x45 gives 20.
    // Datagrams too short for an ICMP header, or whose type is not 8 (echo request), are skipped.
    const size_t h = static_cast<size_t>(datagram[0] & 0x0F) * 4;
    if (static_cast<size_t>(n) < h + 8 || datagram[h] != 8)
      continue;
    TSeenRequest seen;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    seen.From = text;
    seen.Message.assign(datagram + h, datagram + n);
    // Bytes 4-5 and 6-7 are read little-endian, matching how the echo client writes them.
    seen.Identifier = static_cast<std::uint16_t>(seen.Message[4] | (seen.Message[5] << 8));
    seen.Sequence = static_cast<std::uint16_t>(seen.Message[6] | (seen.Message[7] << 8));
    // Stamp stays 0 when the message is shorter than 12 bytes.
    if (seen.Message.size() >= 12)
      seen.Stamp = GetLE32(seen.Message, 8);
    return seen;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------

TBytes EchoReply(std::uint16_t identifier, std::uint16_t sequence, std::size_t size) {
  // The data is filled with 'E' and the message is at least 8 bytes; bytes 8-19 are zeroed where
  // they exist. With the default size of 52, bytes 8-19 are zero and bytes 20-51 are 'E'.
  TBytes icmp(std::max<std::size_t>(size, 8), 'E');
  icmp[0] = 0;
  icmp[1] = 0;
  PutLE16(icmp, 4, identifier);
  PutLE16(icmp, 6, sequence);
  std::fill(icmp.begin() + 8, icmp.begin() + std::min<std::ptrdiff_t>(20, std::ssize(icmp)), 0);
  return Sealed(icmp);
}

TBytes EchoReplyTo(const TSeenRequest &request, std::size_t size) {
  TBytes icmp = request.Message;
  // Only grows the message, never shrinks it: a size of 0 keeps the request's own length.
  if (icmp.size() < size)
    icmp.resize(size, 'E');
  icmp[0] = 0;
  icmp[1] = 0;
  return Sealed(icmp);
}

TBytes EchoReplyWith(const TSeenRequest &request, std::uint16_t identifier, std::uint32_t stamp) {
  TBytes icmp = request.Message;
  // Padded to 12 bytes so the stamp at bytes 8-11 fits.
  icmp.resize(std::max<std::size_t>(icmp.size(), 12), 0);
  icmp[0] = 0;
  icmp[1] = 0;
  PutLE16(icmp, 4, identifier);
  PutLE32(icmp, 8, stamp);
  return Sealed(icmp);
}

TBytes OtherTypeCarrying(std::uint8_t type, const TSeenRequest &request) {
  TBytes icmp = request.Message;
  icmp.resize(std::max<std::size_t>(icmp.size(), 8), 0);
  icmp[0] = type;
  icmp[1] = 0;
  return Sealed(icmp);
}

TBytes QuotedEchoRequest(const std::string &source, const std::string &destination, std::uint16_t identifier,
                         std::uint16_t sequence) {
  TBytes ip(20, 0);
  ip[0] = 0x45;
  // The total length claims the full 52-byte echo request, although only its first 8 bytes follow,
  // as a router's quote would show.
  PutBE16(ip, 2, 20 + 52);
  ip[8] = 1; // spent on the router that quotes it
  ip[9] = IPPROTO_ICMP;
  PutBE32(ip, 12, Address(source));
  PutBE32(ip, 16, Address(destination));
  // Computed last, over the 20 bytes with the checksum field still zero.
  PutBE16(ip, 10, Checksum(ip));
  // The quoted ICMP header keeps a zero checksum.
  TBytes icmp(8, 0);
  icmp[0] = 8;
  PutLE16(icmp, 4, identifier);
  PutLE16(icmp, 6, sequence);
  ip.insert(ip.end(), icmp.begin(), icmp.end());
  return ip;
}

TBytes Redirect(const std::string &gateway, const TBytes &quoted) {
  // The gateway address goes big-endian into the rest field at bytes 4-7.
  return ErrorMessage(5, 1, Address(gateway), quoted);
}

TBytes TimeExceeded(const TBytes &quoted) { return ErrorMessage(11, 0, 0, quoted); }

} // namespace ZdrHostile
