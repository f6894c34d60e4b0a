/*
 * Runs the prober as one loop over one TProber, which is built once as a static, announces which
 * of its two raw sockets opened, then polls the pair and both sockets. Each request is decoded,
 * admitted against the socket, outstanding and rate limits, and sent under a fresh random tag. The
 * probe then waits in a fixed slot table until a matching datagram goes back with the window's tag
 * restored, or until its deadline drops it. The send, receive and expiry paths share FProbes and
 * FWaiting, and FWaiting must always equal the number of Waiting slots. OpenSockets runs in main
 * before the system-call filter, which allows neither socket nor these socket options.
 */
#include "helper/ZdrProber.h"

#include "wire/IdProbeMatch.h"
#include "wire/IdProbeMessage.h"

// Before the kernel's header, which otherwise hides the C library's
// in6_pktinfo.
#include <netinet/in.h>

#include <linux/icmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

using namespace IdProbe;
using namespace ZdrHelper;

namespace {

// Datagrams taken off one socket before the pair is looked at again.
constexpr int MostPerWakeUp = 64;
constexpr std::size_t ReceiveRoom = MaxDatagram + 1; // one more shows a longer one

// Monotonic milliseconds, so wall-clock changes move no deadline or rate window. Zero marks an
// empty entry in FSendTimes and NextTimeout.
std::uint64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
}

// One slot of the table. Sent is the echo exactly as it left, carrying the prober's own tag, and
// it is what the matchers compare against. Deadline is in NowMs milliseconds.
struct TProbe {
  bool Waiting = false;
  std::uint32_t Cookie = 0;
  std::uint64_t Deadline = 0;
  TEchoTag WindowTag{}; // the window's identifier and sequence
  TSentProbe Sent;
};

class TProber {
public:
  TProber(int pair, const TProberSockets &sockets) : FPair(pair), FSockets(sockets) {}
  int Run();

private:
  // A zero-sized encoding counts as success, with nothing sent.
  bool Reply(const TAnswer &answer);
  bool Refuse(std::uint32_t cookie, TRefusal why);
  // The next request on the pair: false when the prober must end (status).
  bool TakeRequest(int &status);
  TRefusal Admit(const TRequest &request, std::uint64_t now);
  bool SendProbe(const TRequest &request, std::uint64_t now);
  bool TakeIpv4();
  bool TakeIpv6();
  bool Deliver(TProbe &probe, TMatch match, std::span<std::uint8_t> datagram, std::span<std::uint8_t> icmp,
               const TAddress &source, const TAddress &local, std::uint8_t hops);
  int NextTimeout(std::uint64_t now);
  void Expire(std::uint64_t now);
  TEchoTag FreshTag();

  const int FPair;
  const TProberSockets FSockets;
  // A slot is free while Waiting is false; there are MaxOutstanding slots and no other storage.
  std::array<TProbe, MaxOutstanding> FProbes{};
  // Kept in step by SendProbe, Deliver and Expire. Because Admit refuses at MaxOutstanding,
  // SendProbe always finds a free slot.
  int FWaiting = 0;
  // When each of the last MaxPerSecond probes left, oldest at FNextSlot.
  std::array<std::uint64_t, MaxPerSecond> FSendTimes{};
  // Ring index: each send overwrites the oldest time and moves on. A zero entry has never been
  // used.
  std::size_t FNextSlot = 0;
  // Last hop value set on the IPv4 socket (index 0) and the IPv6 socket (index 1). It starts at
  // -1, so the first probe always sets it and later ones skip the call when the value is
  // unchanged.
  int FAppliedTtl[2] = {-1, -1};
  // Every receive overwrites this buffer, so a span into it stays valid only until the next recv.
  std::array<std::uint8_t, ReceiveRoom> FArea{};
  std::array<std::uint8_t, MaxAnswerSize> FOut{};
};

// The pair is SOCK_SEQPACKET, so one send is one answer. errno is left as the failed send set it,
// and TakeRequest reads it for EPIPE.
bool TProber::Reply(const TAnswer &answer) {
  const std::size_t size = EncodeAnswer(answer, FOut);
  if (size == 0)
    return true;
  ssize_t sent;
  do {
    sent = send(FPair, FOut.data(), size, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(size);
}

bool TProber::Refuse(std::uint32_t cookie, TRefusal why) {
  TAnswer answer;
  answer.Kind = TAnswerKind::akRefused;
  answer.Code = static_cast<std::uint16_t>(why);
  answer.Cookie = cookie;
  return Reply(answer);
}

TEchoTag TProber::FreshTag() {
  // Identifier and sequence chosen here, not by the window, and both at
  // random: a router quotes no more than these of a request, so 32 bits are
  // all that keep another user, with as many probers as they like, from
  // taking this probe's answers. Unique among the probes waiting.
  for (;;) {
    TEchoTag tag{};
    // When getrandom fails or returns short, the counter's big-endian bytes stand in: counter 1
    // gives 00 00 00 01. The counter rises each time, so a retry never repeats a value.
    if (getrandom(tag.data(), tag.size(), 0) != static_cast<ssize_t>(tag.size())) {
      static std::uint32_t counter = 0;
      ++counter;
      tag = {static_cast<std::uint8_t>(counter >> 24), static_cast<std::uint8_t>(counter >> 16),
             static_cast<std::uint8_t>(counter >> 8), static_cast<std::uint8_t>(counter)};
    }
    bool taken = false;
    for (const TProbe &probe : FProbes)
      taken = taken || (probe.Waiting && std::equal(tag.begin(), tag.end(), probe.Sent.Echo.begin() + 4));
    if (!taken)
      return tag;
  }
}

// Checks run in this order: no socket, too many waiting, then rate. FSendTimes[FNextSlot] is the
// oldest of the last MaxPerSecond sends. If it left under 1000 ms ago, that many probes already
// left within the second. For example, now 5000 and oldest 4200 gives 800, so the request is
// refused.
TRefusal TProber::Admit(const TRequest &request, std::uint64_t now) {
  if ((request.Family == FamilyIpv4 ? FSockets.Ipv4 : FSockets.Ipv6) < 0)
    return TRefusal::rfNoSocket;
  if (FWaiting >= MaxOutstanding)
    return TRefusal::rfBusy;
  const std::uint64_t oldest = FSendTimes[FNextSlot];
  if (oldest != 0 && now - oldest < 1000)
    return TRefusal::rfRate;
  return TRefusal::rfNone;
}

bool TProber::SendProbe(const TRequest &request, std::uint64_t now) {
  // The send counts against the rate before it is tried, so a failed send counts too. A time of 0
  // is stored as 1, because 0 means the entry is unused.
  FSendTimes[FNextSlot] = now == 0 ? 1 : now;
  FNextSlot = (FNextSlot + 1) % FSendTimes.size();

  TProbe probe;
  probe.Cookie = request.Cookie;
  probe.Deadline = now + request.WaitMs;
  // Keeps the window's identifier and sequence so that Deliver can put them back.
  std::copy_n(request.Echo.begin() + 4, probe.WindowTag.size(), probe.WindowTag.begin());
  probe.Sent.Family = request.Family;
  probe.Sent.Destination = request.Destination;
  probe.Sent.Echo = request.Echo;
  const TEchoTag tag = FreshTag();
  std::copy(tag.begin(), tag.end(), probe.Sent.Echo.begin() + 4);
  // Whatever the window wrote there, the checksum is the prober's.
  probe.Sent.Echo[2] = 0;
  probe.Sent.Echo[3] = 0;
  if (request.Family == FamilyIpv4) {
    // An ICMPv6 socket has the kernel write the checksum.
    const std::uint16_t sum = IcmpChecksum(probe.Sent.Echo);
    probe.Sent.Echo[2] = static_cast<std::uint8_t>(sum >> 8);
    probe.Sent.Echo[3] = static_cast<std::uint8_t>(sum);
  }

  const bool v4 = request.Family == FamilyIpv4;
  const int fd = v4 ? FSockets.Ipv4 : FSockets.Ipv6;
  int error = 0;
  int &applied = FAppliedTtl[v4 ? 0 : 1];
  const int ttl = request.Hops;
  // The value is set only when it changed. On failure, applied keeps its old value, so the next
  // probe tries again. The filter allows exactly these two setsockopt calls, and only on these
  // descriptors.
  if (applied != ttl) {
    if (v4 ? setsockopt(fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl)
           : setsockopt(fd, IPPROTO_IPV6, IPV6_UNICAST_HOPS, &ttl, sizeof ttl))
      error = errno;
    else
      applied = ttl;
  }
  if (error == 0) {
    sockaddr_in to4{};
    sockaddr_in6 to6{};
    const sockaddr *to;
    socklen_t length;
    if (v4) {
      to4.sin_family = AF_INET;
      std::memcpy(&to4.sin_addr, request.Destination.data(), 4);
      to = reinterpret_cast<const sockaddr *>(&to4);
      length = sizeof to4;
    } else {
      to6.sin6_family = AF_INET6;
      std::memcpy(&to6.sin6_addr, request.Destination.data(), 16);
      // IPv6 carries a scope for link-local destinations; IPv4 copies only the first 4 bytes of
      // Destination.
      to6.sin6_scope_id = request.Scope;
      to = reinterpret_cast<const sockaddr *>(&to6);
      length = sizeof to6;
    }
    ssize_t sent;
    do {
      sent = sendto(fd, probe.Sent.Echo.data(), probe.Sent.Echo.size(), 0, to, length);
    } while (sent < 0 && errno == EINTR);
    // A short send is reported as EMSGSIZE.
    if (sent < 0)
      error = errno;
    else if (sent != static_cast<ssize_t>(probe.Sent.Echo.size()))
      error = EMSGSIZE;
  }
  if (error == 0) {
    // Its answer, if one comes, says it left: no word before that.
    for (TProbe &slot : FProbes) {
      if (!slot.Waiting) {
        slot = probe;
        slot.Waiting = true;
        ++FWaiting;
        break;
      }
    }
    return true;
  }
  // The window hears of a probe only on failure, and an errno wider than 16 bits goes as EIO. The
  // result is false only when the pair itself fails.
  TAnswer answer;
  answer.Kind = TAnswerKind::akFailed;
  answer.Code = static_cast<std::uint16_t>(error < 0x10000 ? error : EIO);
  answer.Cookie = request.Cookie;
  answer.Family = request.Family;
  return Reply(answer);
}

// Non-blocking: EAGAIN means nothing was queued, and the loop goes on. The one byte beyond
// RequestSize lets an oversized message raise MSG_TRUNC.
bool TProber::TakeRequest(int &status) {
  std::array<std::uint8_t, RequestSize + 1> bytes{};
  iovec part{bytes.data(), bytes.size()};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  // No room for control data: a descriptor sent along is dropped by the
  // kernel (MSG_CTRUNC) and never enters this process.
  ssize_t got;
  do {
    got = recvmsg(FPair, &message, MSG_DONTWAIT);
  } while (got < 0 && errno == EINTR);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
    return true;
  if (got == 0 || (got < 0 && errno == ECONNRESET)) {
    status = ExitWindowGone;
    return false;
  }
  if (got < 0) {
    status = ExitBroken;
    return false;
  }
  TRequest request;
  TRefusal why = DecodeRequest(std::span(bytes.data(), static_cast<std::size_t>(got)), request);
  // The flags override the decoder's verdict, and MSG_CTRUNC is checked last, so it wins over
  // rfSize. Only a request with no verdict yet goes to Admit.
  if (message.msg_flags & MSG_TRUNC)
    why = TRefusal::rfSize;
  if (message.msg_flags & MSG_CTRUNC)
    why = TRefusal::rfControl;
  const std::uint64_t now = NowMs();
  if (why == TRefusal::rfNone)
    why = Admit(request, now);
  const bool replied = why == TRefusal::rfNone ? SendProbe(request, now) : Refuse(request.Cookie, why);
  if (!replied) {
    // Both Refuse and SendProbe end in Reply, so errno here is the pair's send error: EPIPE means
    // the window closed.
    status = errno == EPIPE ? ExitWindowGone : ExitBroken;
    return false;
  }
  return true;
}

// RestoreWindowsTag gets the writable ICMP span before the answer is encoded. For IPv4 that span
// lies inside datagram.
bool TProber::Deliver(TProbe &probe, TMatch match, std::span<std::uint8_t> datagram, std::span<std::uint8_t> icmp,
                      const TAddress &source, const TAddress &local, std::uint8_t hops) {
  RestoreWindowsTag(icmp, match, probe.Sent, probe.WindowTag, source, local);
  TAnswer answer;
  answer.Kind = TAnswerKind::akAnswer;
  answer.Cookie = probe.Cookie;
  answer.Family = probe.Sent.Family;
  answer.Hops = hops;
  answer.Source = source;
  answer.Local = local;
  answer.Datagram = datagram;
  // One answer a probe: it is forgotten now.
  probe.Waiting = false;
  --FWaiting;
  return Reply(answer);
}

bool TProber::TakeIpv4() {
  for (int k = 0; k < MostPerWakeUp; ++k) {
    // MSG_TRUNC makes a raw recv return the full length even past FArea, which lets oversized
    // datagrams be dropped. Any error, EAGAIN included, ends the batch and returns true.
    const ssize_t n = recv(FSockets.Ipv4, FArea.data(), FArea.size(), MSG_DONTWAIT | MSG_TRUNC);
    if (n < 0)
      return true;
    // Under 20 bytes is shorter than a minimal IPv4 header.
    if (static_cast<std::size_t>(n) > MaxDatagram || n < 20)
      continue;
    const auto datagram = std::span(FArea.data(), static_cast<std::size_t>(n));
    for (TProbe &probe : FProbes) {
      if (!probe.Waiting || probe.Sent.Family != FamilyIpv4)
        continue;
      const TMatch match = MatchIpv4(datagram, probe.Sent);
      if (match == TMatch::mtNone)
        continue;
      // The IPv4 socket delivers the IP header. Its low nibble times 4 is where the ICMP starts:
      // 0x45 gives 20. Byte 8 is the header's time-to-live. A datagram answers at most one probe,
      // because of the break.
      if (!Deliver(probe, match, datagram, datagram.subspan((datagram[0] & 0x0F) * 4u), {}, {}, datagram[8]))
        return false;
      break;
    }
  }
  return true;
}

// An ICMPv6 socket delivers no IP header. The source comes from msg_name, and the local address
// and hop limit come from the ancillary data that OpenFiltered turned on.
bool TProber::TakeIpv6() {
  for (int k = 0; k < MostPerWakeUp; ++k) {
    sockaddr_in6 from{};
    // Room for one in6_pktinfo and one int hop limit.
    alignas(cmsghdr) std::uint8_t control[CMSG_SPACE(sizeof(in6_pktinfo)) + CMSG_SPACE(sizeof(int))];
    iovec part{FArea.data(), FArea.size()};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(FSockets.Ipv6, &message, MSG_DONTWAIT);
    if (n < 0)
      return true;
    // Under 8 bytes is shorter than an echo header.
    if (static_cast<std::size_t>(n) > MaxDatagram || (message.msg_flags & MSG_TRUNC) || n < 8)
      continue;
    TAddress source{}, local{};
    std::memcpy(source.data(), &from.sin6_addr, 16);
    std::uint8_t hops = 0;
    bool hasLocal = false;
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
      if (c->cmsg_level != IPPROTO_IPV6)
        continue;
      if (c->cmsg_type == IPV6_PKTINFO && c->cmsg_len >= CMSG_LEN(sizeof(in6_pktinfo))) {
        in6_pktinfo info{};
        // Copied out, not cast, since control data need not be aligned for the struct.
        std::memcpy(&info, CMSG_DATA(c), sizeof info);
        std::memcpy(local.data(), &info.ipi6_addr, 16);
        hasLocal = true;
      } else if (c->cmsg_type == IPV6_HOPLIMIT && c->cmsg_len >= CMSG_LEN(sizeof(int))) {
        int value = 0;
        std::memcpy(&value, CMSG_DATA(c), sizeof value);
        hops = static_cast<std::uint8_t>(value);
      }
    }
    // Without the local address no match can be checked, so the datagram is dropped. A missing hop
    // limit leaves hops at 0.
    if (!hasLocal)
      continue;
    const auto icmp = std::span(FArea.data(), static_cast<std::size_t>(n));
    for (TProbe &probe : FProbes) {
      if (!probe.Waiting || probe.Sent.Family != FamilyIpv6)
        continue;
      const TMatch match = MatchIpv6(icmp, source, local, probe.Sent);
      if (match == TMatch::mtNone)
        continue;
      if (!Deliver(probe, match, icmp, icmp, source, local, hops))
        return false;
      break;
    }
  }
  return true;
}

// A probe past its deadline is dropped without a word to the window.
void TProber::Expire(std::uint64_t now) {
  for (TProbe &probe : FProbes) {
    if (probe.Waiting && now >= probe.Deadline) {
      probe.Waiting = false;
      --FWaiting;
    }
  }
}

// The earliest deadline among waiting probes, or -1, which makes poll wait with no limit. With
// deadlines 5300 and 5100 and now 5000, the timeout is 100.
int TProber::NextTimeout(std::uint64_t now) {
  std::uint64_t next = 0;
  for (const TProbe &probe : FProbes)
    if (probe.Waiting && (next == 0 || probe.Deadline < next))
      next = probe.Deadline;
  if (next == 0)
    return -1;
  return next <= now ? 0 : static_cast<int>(next - now);
}

// Two ready answers come first, IPv4 then IPv6, each carrying the errno OpenSockets kept when that
// socket failed, or 0.
int TProber::Run() {
  TAnswer ready;
  ready.Kind = TAnswerKind::akReady;
  ready.Family = FamilyIpv4;
  ready.Code = static_cast<std::uint16_t>(FSockets.Ipv4 >= 0 ? 0 : FSockets.Ipv4Error);
  if (!Reply(ready))
    return ExitWindowGone;
  ready.Family = FamilyIpv6;
  ready.Code = static_cast<std::uint16_t>(FSockets.Ipv6 >= 0 ? 0 : FSockets.Ipv6Error);
  if (!Reply(ready))
    return ExitWindowGone;

  for (;;) {
    const std::uint64_t now = NowMs();
    // Expiry runs first, so no deadline already due is chosen again and the loop does not spin on
    // a zero timeout.
    Expire(now);
    // poll ignores an entry whose descriptor is -1, so a socket that never opened is simply never
    // ready.
    pollfd entries[3] = {{FPair, POLLIN, 0}, {FSockets.Ipv4, POLLIN, 0}, {FSockets.Ipv6, POLLIN, 0}};
    const int rc = poll(entries, 3, NextTimeout(now));
    if (rc < 0 && errno != EINTR)
      return ExitBroken;
    if (rc <= 0)
      continue;
    // Both sockets are drained before the pair, so answers to waiting probes go out before a new
    // request is admitted.
    if ((entries[1].revents & POLLIN) && !TakeIpv4())
      return ExitWindowGone;
    if ((entries[2].revents & POLLIN) && !TakeIpv6())
      return ExitWindowGone;
    if (entries[0].revents & POLLIN) {
      int status = 0;
      if (!TakeRequest(status))
        return status;
    } else if (entries[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      return ExitWindowGone;
    }
  }
}

// A raw socket that lets in only what can answer an echo.
int OpenFiltered(int family, int &error) {
  // Filters are set in the kernel, and the IPv6 options turn on the ancillary data that TakeIpv6
  // needs.
  const int fd = socket(family, SOCK_RAW | SOCK_CLOEXEC, family == AF_INET6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP});
  if (fd < 0) {
    error = errno;
    return -1;
  }
  bool ok;
  if (family == AF_INET6) {
    icmp6_filter filter;
    ICMP6_FILTER_SETBLOCKALL(&filter);
    ICMP6_FILTER_SETPASS(ICMP6_ECHO_REPLY, &filter);
    ICMP6_FILTER_SETPASS(ICMP6_DST_UNREACH, &filter);
    ICMP6_FILTER_SETPASS(ICMP6_TIME_EXCEEDED, &filter);
    const int on = 1;
    ok = setsockopt(fd, IPPROTO_ICMPV6, ICMP6_FILTER, &filter, sizeof filter) == 0 &&
         setsockopt(fd, IPPROTO_IPV6, IPV6_RECVPKTINFO, &on, sizeof on) == 0 &&
         setsockopt(fd, IPPROTO_IPV6, IPV6_RECVHOPLIMIT, &on, sizeof on) == 0;
  } else {
    // A set bit drops its type.
    const icmp_filter filter{~((1u << ICMP_ECHOREPLY) | (1u << ICMP_DEST_UNREACH) | (1u << ICMP_TIME_EXCEEDED))};
    ok = setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter) == 0;
  }
  // A socket whose filter or options fail is closed and reported as not opened, with that errno.
  if (!ok) {
    error = errno;
    close(fd);
    return -1;
  }
  return fd;
}

} // namespace

namespace ZdrHelper {

// The two opens are independent: a failure leaves -1 and its errno, which Run reports in a ready
// answer.
TProberSockets OpenSockets() {
  TProberSockets sockets;
  sockets.Ipv4 = OpenFiltered(AF_INET, sockets.Ipv4Error);
  sockets.Ipv6 = OpenFiltered(AF_INET6, sockets.Ipv6Error);
  return sockets;
}

bool IsRequestPair(int fd) {
  int domain = 0, type = 0;
  socklen_t length = sizeof domain;
  // getsockopt fails on anything not a socket, so that case returns false too.
  if (getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &length) != 0 || domain != AF_UNIX)
    return false;
  length = sizeof type;
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_SEQPACKET;
}

int Serve(int pair, const TProberSockets &sockets) {
  // Static: the receive and answer areas are too large for a stack frame.
  static TProber prober(pair, sockets);
  return prober.Run();
}

} // namespace ZdrHelper
