// The socket services over the real prober, as root in a lab of the tests'
// own (client - r1 - destination), the process's own raw right put aside so
// that the stack turns to the prober: answers that come after the window
// closed the echo's socket, or after a trace ended or was cancelled with
// hops in flight, reach nobody, and the next run through the same prober
// gets its own answers; an IPv6 router's error as the window receives it.

#include "HelperSupport.h"

#include "NetnsLab.h"
#include "Process.h"
#include "sockets/IdStackLinux.h"
#include "wire/IdEchoMatch.h"
#include "wire/IdIcmpClassify.h"
#include "wire/IdIcmpv6Classify.h"
#include "wire/IdProbeMatch.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/capability.h>
#include <netinet/in.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace IdProbe;
using namespace ZdrHelperTest;
using namespace ZdrTest;
using Bytes8 = std::vector<std::uint8_t>;

namespace {

// CAP_NET_RAW out of this thread's effective set while it lives (it stays
// permitted): the stack's own raw sockets are refused, and the prober it
// starts, run by root, has its right all the same.
class TNoRawRight {
public:
  TNoRawRight() { Set(false); }
  ~TNoRawRight() { Set(true); }
  TNoRawRight(const TNoRawRight &) = delete;
  TNoRawRight &operator=(const TNoRawRight &) = delete;

private:
  static void Set(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
      throw std::runtime_error("capget");
    if (on)
      data[0].effective |= 1u << CAP_NET_RAW;
    else
      data[0].effective &= ~(1u << CAP_NET_RAW);
    if (syscall(SYS_capset, &header, data) != 0)
      throw std::runtime_error("capset");
  }
};

// The window's echo request: identifier 0x3412 and the sequence as the
// window writes them (least significant byte first), its checksum.
TEcho WindowsEcho(bool v6, std::uint16_t sequence) {
  TEcho echo{};
  echo.fill('E');
  echo[0] = v6 ? 128 : 8;
  echo[1] = 0;
  echo[2] = echo[3] = 0;
  echo[4] = 0x12;
  echo[5] = 0x34;
  echo[6] = static_cast<std::uint8_t>(sequence);
  echo[7] = static_cast<std::uint8_t>(sequence >> 8);
  for (std::size_t k = 8; k < 12; ++k)
    echo[k] = static_cast<std::uint8_t>(k);
  const std::uint16_t sum = IcmpChecksum(echo);
  echo[2] = static_cast<std::uint8_t>(sum >> 8);
  echo[3] = static_cast<std::uint8_t>(sum);
  return echo;
}

TAwaitedEcho Awaited(std::uint16_t sequence) { return {0x3412, sequence, 0x0B0A0908}; }

// Sends the window's echo with the sequence and time-to-live on a socket of
// the stack.
void SendEcho(TIdStack &stack, int handle, const std::string &to, std::uint16_t sequence, int ttl) {
  const bool v6 = to.find(':') != std::string::npos;
  const TEcho echo = WindowsEcho(v6, sequence);
  stack.SetSocketTtl(handle, ttl);
  stack.SendDatagram(handle, QString::fromStdString(to), 0, echo.data(), static_cast<int>(echo.size()));
}

// The first datagram the socket receives within 3 s, as the window gets it;
// empty when none.
Bytes8 FirstDatagram(TIdStack &stack, int handle) {
  if (!stack.WaitReadable(handle, 3000))
    return {};
  Bytes8 area(1024);
  area.resize(static_cast<std::size_t>(stack.ReceiveDatagram(handle, area.data(), static_cast<int>(area.size()))));
  return area;
}

std::string Source4(const Bytes8 &datagram) {
  char text[INET_ADDRSTRLEN] = {};
  return datagram.size() < 20 ? "" : inet_ntop(AF_INET, datagram.data() + 12, text, sizeof text);
}

#define SKIP_WITHOUT_LABS()                                                                                            \
  do {                                                                                                                 \
    if (const std::string why = TNetnsLab::Unavailable(); !why.empty())                                                \
      GTEST_SKIP() << why;                                                                                             \
  } while (0)

} // namespace

// Echoes whose answers come only after their sockets closed: the first of
// the next run's answers is its own, whether its socket is a new one or one
// closed before and used again, and the prober is the same.
TEST(HelperLateAnswers, TheNextRunThroughTheSameProberGetsItsOwnAnswers) {
  SKIP_WITHOUT_LABS();
  TNetnsLab lab("late", 1);
  lab.RunIn(lab.ClientNs(), {"sysctl", "-q", "-w", "net.ipv4.ping_group_range=1 0"});
  lab.RunIn(lab.RouterNs(1), {"sysctl", "-q", "-w", "net.ipv4.icmp_ratelimit=0"});
  const struct {
    const char *Name;
    std::vector<int> Ttls; // the hops in flight when the run ends
    bool WaitForThem;      // the run ended after they all were sent back, or at once
  } cases[] = {
      {"an echo's socket closed at once", {64}, false},
      {"an echo timed out, its answer later", {64}, true},
      {"a trace ended with hops in flight", {1, 2, 3, 4, 5, 6, 7, 8}, true},
      {"a trace cancelled with hops in flight", {1, 2, 3, 4}, false},
  };
  TNetnsEnter enter(lab.ClientNs());
  TNoRawRight noRight;
  TIdStackLinux stack(HelperPath());
  std::uint16_t sequence = 100;
  pid_t prober = -1;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<int> handles;
    for (const int ttl : c.Ttls) {
      handles.push_back(stack.OpenRawSocket(IPPROTO_ICMP));
      SendEcho(stack, handles.back(), lab.DestinationAddress(), ++sequence, ttl);
    }
    if (prober < 0)
      prober = stack.ProberPid();
    ASSERT_GT(prober, 0) << "the echoes did not go through the prober";
    if (c.WaitForThem)
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const int handle : handles)
      stack.CloseRawSocket(handle);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // The next run: a reply from the destination, then a router's error,
    // each on a socket of its own, each the answer to its own echo.
    for (const int ttl : {64, 1}) {
      const int handle = stack.OpenRawSocket(IPPROTO_ICMP);
      SendEcho(stack, handle, lab.DestinationAddress(), ++sequence, ttl);
      const Bytes8 datagram = FirstDatagram(stack, handle);
      stack.CloseRawSocket(handle);
      const TIdEchoAnswer answer = IdClassifyDatagram(datagram, Awaited(sequence));
      EXPECT_EQ(answer.Verdict, TDatagramVerdict::dvAnswer) << "TTL " << ttl << ": " << datagram.size() << " bytes";
      EXPECT_EQ(answer.Kind, ttl == 1 ? rkTtlExceeded : rkEchoReply);
      EXPECT_EQ(Source4(datagram), ttl == 1 ? lab.RouterAddress(1) : lab.DestinationAddress());
    }
    EXPECT_EQ(stack.ProberPid(), prober) << "the prober was ended";
  }
}

// An IPv6 router's error through the prober, as the window receives it:
// behind the IPv6 header the window reads, the router's message with its
// checksum right over that header's addresses, quoting the window's own
// request (identifier, sequence, checksum) and judged as the window's
// classifier judges the error about its echo.
TEST(HelperLateAnswers, Ipv6RoutersErrorsReachTheWindowAsItsOwn) {
  SKIP_WITHOUT_LABS();
  TNetnsLab lab("late6", 1);
  AddIpv6(lab);
  lab.RunIn(lab.ClientNs(), {"sysctl", "-q", "-w", "net.ipv4.ping_group_range=1 0"});
  const struct {
    const char *Name;
    std::string Destination;
    int Hops;
    std::uint8_t Type;
    TReplyKind Kind;
    const char *From;
  } cases[] = {
      {"time exceeded", "fd00:1::2", 1, 3, rkTtlExceeded, "fd00::2"},
      {"unreachable", "fd00:9::1", 9, 1, rkUnreachable, "fd00::2"},
  };
  TNetnsEnter enter(lab.ClientNs());
  TNoRawRight noRight;
  TIdStackLinux stack(HelperPath());
  std::uint16_t sequence = 7;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const int handle = stack.OpenRawSocket(IPPROTO_ICMPV6);
    SendEcho(stack, handle, c.Destination, ++sequence, c.Hops);
    const Bytes8 datagram = FirstDatagram(stack, handle);
    stack.CloseRawSocket(handle);
    ASSERT_GT(stack.ProberPid(), 0) << "the echo did not go through the prober";
    ASSERT_GE(datagram.size(), 40u + 8u + 40u + 8u) << "no error quoting the request came";
    EXPECT_EQ(datagram[6], 58) << "next header";
    TAddress source{}, local{}, destination{};
    std::copy_n(datagram.begin() + 8, 16, source.begin());
    std::copy_n(datagram.begin() + 24, 16, local.begin());
    char text[INET6_ADDRSTRLEN] = {};
    EXPECT_STREQ(inet_ntop(AF_INET6, source.data(), text, sizeof text), c.From);
    const auto icmp = std::span(datagram).subspan(40);
    EXPECT_EQ(icmp[0], c.Type);
    EXPECT_EQ(Icmpv6Checksum(icmp, source, local), 0) << "the message's checksum";

    const auto quoted = icmp.subspan(8 + 40);
    TEcho windows = WindowsEcho(true, sequence);
    inet_pton(AF_INET6, c.Destination.c_str(), destination.data());
    windows[2] = windows[3] = 0;
    const std::uint16_t sum = Icmpv6Checksum(windows, local, destination);
    windows[2] = static_cast<std::uint8_t>(sum >> 8);
    windows[3] = static_cast<std::uint8_t>(sum);
    EXPECT_TRUE(std::equal(windows.begin(), windows.begin() + 8, quoted.begin()))
        << "the quoted request: type, code, checksum, identifier and sequence as the window's";

    const TIdEchoAnswer answer = IdClassifyIcmpv6Datagram(datagram, Awaited(sequence));
    EXPECT_EQ(answer.Verdict, TDatagramVerdict::dvAnswer);
    EXPECT_EQ(answer.Kind, c.Kind);
  }
}
