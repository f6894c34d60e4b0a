// The real prober, as root, in network namespaces of the tests' own: what
// goes on the wire for each kind of destination and family, and whose
// answers each prober hands back while a third party forges replies.

#include "HelperSupport.h"

#include "NetnsLab.h"
#include "wire/IdProbeMatch.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

using namespace IdProbe;
using namespace ZdrHelperTest;
using namespace ZdrTest;

namespace {

#define SKIP_WITHOUT_LABS()                                                                                            \
  do {                                                                                                                 \
    if (const std::string why = TNetnsLab::Unavailable(); !why.empty())                                                \
      GTEST_SKIP() << why;                                                                                             \
  } while (0)

// Every IP datagram arriving on one interface of a namespace.
class TCapture {
public:
  TCapture(const std::string &ns, const char *interface) {
    TNetnsEnter enter(ns);
    FFd = socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_ALL));
    sockaddr_ll where{};
    where.sll_family = AF_PACKET;
    where.sll_protocol = htons(ETH_P_ALL);
    where.sll_ifindex = static_cast<int>(if_nametoindex(interface));
    if (FFd < 0 || where.sll_ifindex == 0 || bind(FFd, reinterpret_cast<sockaddr *>(&where), sizeof where) != 0)
      throw std::runtime_error("cannot capture on " + std::string(interface));
  }
  ~TCapture() { close(FFd); }

  struct TEchoSeen {
    std::uint8_t Family = 0;
    std::uint8_t Hops = 0;
    std::string Source;
    TAddress From{}, To{};
    std::vector<std::uint8_t> Icmp; // the echo request itself
  };
  // The echo requests (8 or 128) that arrived within ms, incoming only.
  std::vector<TEchoSeen> EchoRequests(int ms) {
    std::vector<TEchoSeen> seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd entry{FFd, POLLIN, 0};
      if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) != 1)
        return seen;
      std::uint8_t frame[2048];
      sockaddr_ll from{};
      socklen_t length = sizeof from;
      const ssize_t n = recvfrom(FFd, frame, sizeof frame, 0, reinterpret_cast<sockaddr *>(&from), &length);
      if (n < 1 || from.sll_pkttype == PACKET_OUTGOING)
        continue;
      char text[INET6_ADDRSTRLEN] = {};
      const std::size_t header = (frame[0] >> 4) == 4 ? (frame[0] & 0x0F) * 4u : 40u;
      if (static_cast<std::size_t>(n) < header + 8)
        continue;
      TEchoSeen echo;
      echo.Icmp.assign(frame + header, frame + n);
      if ((frame[0] >> 4) == 4 && frame[9] == 1 && frame[header] == 8) {
        echo.Family = 4;
        echo.Hops = frame[8];
        echo.Source = inet_ntop(AF_INET, frame + 12, text, sizeof text);
        std::copy_n(frame + 12, 4, echo.From.begin());
        std::copy_n(frame + 16, 4, echo.To.begin());
        seen.push_back(std::move(echo));
      }
      if ((frame[0] >> 4) == 6 && frame[6] == 58 && frame[40] == 128) {
        echo.Family = 6;
        echo.Hops = frame[7];
        echo.Source = inet_ntop(AF_INET6, frame + 8, text, sizeof text);
        std::copy_n(frame + 8, 16, echo.From.begin());
        std::copy_n(frame + 24, 16, echo.To.begin());
        seen.push_back(std::move(echo));
      }
    }
  }

private:
  int FFd = -1;
};

} // namespace

// The hostile requests of the table, sent by a user to a copy of the prober
// that holds its file capability, in a namespace with a router beside it:
// each is refused, and nothing of them reaches the router. A broadcast
// address that only the routing table knows for one is refused by the
// kernel, at the send.
TEST(HelperKernel, HostileRequestsOfAUserLeaveNothingOnTheWire) {
  SKIP_WITHOUT_LABS();
  const TScratchDir dir;
  const std::string copy = dir.Path() + "/zeruzodevororaz-icmp-helper";
  std::filesystem::copy_file(HelperPath(), copy);
  std::filesystem::permissions(copy, std::filesystem::perms(0755));
  if (RunCommand({"setcap", "cap_net_raw+ep", copy}).Status != 0)
    GTEST_SKIP() << "cannot set a file capability under /tmp";
  TNetnsLab lab("prober", 1);
  TCapture capture(lab.RouterNs(1), "left");
  TNetnsEnter enter(lab.ClientNs());
  TStartOptions options;
  options.Program = copy;
  options.Prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  THelperProcess helper(options);
  EXPECT_EQ(ReadReady(helper), std::make_pair(0, 0));
  ExpectEveryHostileRequestRefused(helper, lab.DestinationAddress());
  ASSERT_TRUE(helper.Send(Bytes(Probe("198.18.0.255"))));
  const TAnswer broadcast = Next(helper);
  EXPECT_EQ(broadcast.Kind, TAnswerKind::akFailed);
  EXPECT_EQ(broadcast.Code, EACCES);
  EXPECT_TRUE(capture.EchoRequests(500).empty()) << "a refused request left";
  EXPECT_EQ(StatusField(helper.Pid(), "CapEff"), "0000000000000000");
}

// Through a router, to a reachable host, to an address nobody routes: one
// echo request leaves, from the client's own address with the asked
// time-to-live (seen arriving at the first router), under an identifier and
// sequence of the prober's own with a checksum of its own over them, the
// window's checksum field notwithstanding; and the answer that comes back
// is the router's error or the host's reply, with the window's identifier
// and sequence back in it (in the quoted request too) and every checksum
// as the window's classifier reads it.
TEST(HelperKernel, WhatGoesOnTheWire) {
  SKIP_WITHOUT_LABS();
  TNetnsLab lab("prober", 1);
  AddIpv6(lab);
  const struct {
    const char *Name;
    std::string Destination;
    int Ttl;
    std::uint8_t AnswerType;
    const char *Source;
  } cases[] = {
      {"IPv4 through a router", lab.DestinationAddress(), 1, 11, "198.18.0.1"},
      {"IPv4 to a reachable host", lab.DestinationAddress(), 64, 0, "198.18.0.1"},
      {"IPv4 to an unroutable address", TNetnsLab::UnroutedAddress(), 9, 3, "198.18.0.1"},
      {"IPv6 through a router", "fd00:1::2", 1, 3, "fd00::1"},
      {"IPv6 to a reachable host", "fd00:1::2", 64, 129, "fd00::1"},
      {"IPv6 to an unroutable address", "fd00:9::1", 9, 1, "fd00::1"},
  };
  TNetnsEnter enter(lab.ClientNs());
  THelperProcess helper;
  ReadReady(helper);
  std::uint32_t cookie = 0;
  int sameIdentifier = 0, sameSequence = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TCapture capture(lab.RouterNs(1), "left");
    ++cookie;
    const TRequest request = Probe(c.Destination, c.Ttl, cookie, static_cast<std::uint16_t>(0x0B00 + cookie));
    ASSERT_NE(request.Echo[2] | request.Echo[3], 0) << "the window's checksum field";
    ASSERT_TRUE(helper.Send(Bytes(request)));
    const auto message = helper.Receive(5000);
    const TAnswer answer = Answer(message);
    ASSERT_EQ(answer.Kind, TAnswerKind::akAnswer) << "no answer came back";
    EXPECT_EQ(answer.Cookie, cookie);
    EXPECT_FALSE(message.Control);
    const bool v4 = answer.Family == FamilyIpv4;
    const std::size_t at = v4 ? (answer.Datagram[0] & 0x0F) * 4u : 0;
    const auto icmp = answer.Datagram.subspan(at);
    ASSERT_GE(icmp.size(), 8u);
    EXPECT_EQ(icmp[0], c.AnswerType);
    EXPECT_EQ(v4 ? IcmpChecksum(icmp) : Icmpv6Checksum(icmp, answer.Source, answer.Local), 0);
    // The window's request as it would have come back: in the reply, or
    // quoted behind the IP header of the error.
    std::size_t echo = 0;
    if (c.AnswerType != 0 && c.AnswerType != 129) {
      ASSERT_GE(icmp.size(), 8u + (v4 ? 20u : 40u) + 8u);
      echo = 8 + (v4 ? (icmp[8] & 0x0F) * 4u : 40u);
      ASSERT_GE(icmp.size(), echo + 8);
      TEcho windows = request.Echo;
      if (!v4) {
        // As the kernel writes it over the window's request.
        windows[2] = windows[3] = 0;
        TAddress from{};
        std::copy_n(icmp.begin() + 8 + 8, 16, from.begin());
        const std::uint16_t sum = Icmpv6Checksum(windows, from, request.Destination);
        windows[2] = static_cast<std::uint8_t>(sum >> 8);
        windows[3] = static_cast<std::uint8_t>(sum);
      }
      EXPECT_TRUE(std::equal(windows.begin() + 2, windows.begin() + 4, icmp.begin() + echo + 2))
          << "the quoted request's checksum";
    }
    EXPECT_TRUE(std::equal(request.Echo.begin() + 4, request.Echo.begin() + 8, icmp.begin() + echo + 4))
        << "the window's identifier and sequence";

    const auto seen = capture.EchoRequests(300);
    ASSERT_EQ(seen.size(), 1u) << "echo requests that left";
    EXPECT_EQ(seen[0].Source, c.Source);
    EXPECT_EQ(seen[0].Hops, c.Ttl);
    const auto &wire = seen[0].Icmp;
    ASSERT_EQ(wire.size(), EchoSize);
    EXPECT_FALSE(std::equal(wire.begin() + 4, wire.begin() + 8, request.Echo.begin() + 4))
        << "the window's identifier and sequence left";
    sameIdentifier += std::equal(wire.begin() + 4, wire.begin() + 6, request.Echo.begin() + 4);
    sameSequence += std::equal(wire.begin() + 6, wire.begin() + 8, request.Echo.begin() + 6);
    EXPECT_TRUE(std::equal(wire.begin() + 8, wire.end(), request.Echo.begin() + 8)) << "stamp and data";
    EXPECT_EQ(v4 ? IcmpChecksum(wire) : Icmpv6Checksum(wire, seen[0].From, seen[0].To), 0) << "the wire checksum";
  }
  // Each is random: one of the two matching the window's by chance, once in
  // the table, is the most that 16 random bits allow.
  EXPECT_LT(sameIdentifier, 2);
  EXPECT_LT(sameSequence, 2);
}

// Two users' probers (copies with the file capability, run as uids 65534
// and 65533) send the very same echo request (the same identifier a window
// would write) to a host that never answers, while a third party forges
// replies with that identifier, replies with every identifier and another
// stamp, and stray ICMP: neither hands back anything. Then each gets exactly its own answers from
// the loopback.
TEST(HelperKernel, EachProberSeesOnlyItsOwnAnswers) {
  SKIP_WITHOUT_LABS();
  const TScratchDir dir;
  const std::string copy = dir.Path() + "/zeruzodevororaz-icmp-helper";
  std::filesystem::copy_file(HelperPath(), copy);
  std::filesystem::permissions(copy, std::filesystem::perms(0755));
  if (RunCommand({"setcap", "cap_net_raw+ep", copy}).Status != 0)
    GTEST_SKIP() << "cannot set a file capability under /tmp";
  const auto asUser = [&](const char *uid) {
    TStartOptions options;
    options.Program = copy;
    options.Prefix = {"setpriv", std::string("--reuid=") + uid, std::string("--regid=") + uid, "--clear-groups"};
    return options;
  };
  TScratchNetns scratch("prober");
  RunChecked({"ip", "-n", scratch.Name(), "link", "add", "silent", "type", "veth", "peer", "name", "silent1"});
  RunChecked({"ip", "-n", scratch.Name(), "addr", "add", "198.18.0.1/24", "dev", "silent"});
  RunChecked({"ip", "-n", scratch.Name(), "link", "set", "silent", "up"});
  RunChecked({"ip", "-n", scratch.Name(), "link", "set", "silent1", "up"});
  TNetnsEnter enter(scratch.Name());
  THelperProcess first(asUser("65534")), second(asUser("65533"));
  ASSERT_EQ(ReadReady(first), std::make_pair(0, 0));
  ASSERT_EQ(ReadReady(second), std::make_pair(0, 0));
  for (THelperProcess *helper : {&first, &second}) {
    TRequest request = Probe("198.18.0.2", 64, 1);
    request.WaitMs = 2000;
    ASSERT_TRUE(helper->Send(Bytes(request)));
  }

  // The forger: replies from the silent host with the window's identifier,
  // sequence and data, and with every other identifier; a timestamp request,
  // a redirect and an address-mask reply.
  const int forger = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_RAW);
  ASSERT_GE(forger, 0);
  const TRequest victim = Probe("198.18.0.2", 64, 1);
  const auto forge = [&](std::uint8_t type, std::uint16_t identifier, std::uint8_t stampChange = 0) {
    std::uint8_t datagram[20 + 52] = {0x45, 0, 0, 72, 0, 0, 0, 0, 64, 1};
    inet_pton(AF_INET, "198.18.0.2", datagram + 12);
    inet_pton(AF_INET, "198.18.0.1", datagram + 16);
    std::memcpy(datagram + 20, victim.Echo.data(), 52);
    datagram[20] = type;
    datagram[28] ^= stampChange;
    datagram[24] = static_cast<std::uint8_t>(identifier);
    datagram[25] = static_cast<std::uint8_t>(identifier >> 8);
    datagram[22] = datagram[23] = 0;
    const std::uint16_t sum = IcmpChecksum(std::span(datagram + 20, 52));
    datagram[22] = static_cast<std::uint8_t>(sum >> 8);
    datagram[23] = static_cast<std::uint8_t>(sum);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    inet_pton(AF_INET, "198.18.0.1", &to.sin_addr);
    sendto(forger, datagram, sizeof datagram, 0, reinterpret_cast<const sockaddr *>(&to), sizeof to);
  };
  // The window's own identifier with everything else of the request: the
  // probers sent theirs (a forger who also guessed a prober's 16 random
  // bits would make a true answer, as against any echo socket). Every
  // identifier with another stamp.
  forge(0, 0x1234);
  for (std::uint32_t identifier = 0; identifier < 0x10000; ++identifier)
    forge(0, static_cast<std::uint16_t>(identifier), 0x5A);
  for (const std::uint8_t stray : {13, 5, 18, 9})
    forge(stray, 0x1234);
  close(forger);

  for (THelperProcess *helper : {&first, &second})
    EXPECT_EQ(helper->Receive(1000).Length, -1) << "a forged or stray message was handed on";

  // Then each holds a burst of probes with the very same destination,
  // identifier and sequence as the other's, all waiting at once: each gets
  // exactly its own answers, with the window's values back in them, and on
  // the wire no two probes share an identifier and sequence, none of them
  // the window's.
  constexpr std::uint32_t Burst = 20;
  TCapture capture(scratch.Name(), "lo");
  RunChecked({"ip", "-n", scratch.Name(), "link", "set", "lo", "up"});
  for (std::uint32_t cookie = 2; cookie < 2 + Burst; ++cookie)
    for (THelperProcess *helper : {&first, &second})
      ASSERT_TRUE(helper->Send(Bytes(Probe("127.0.0.1", 64, cookie + (helper == &second ? 100 : 0), 5))));
  for (THelperProcess *helper : {&first, &second}) {
    std::vector<std::uint32_t> cookies;
    for (std::uint32_t k = 0; k < Burst; ++k) {
      const auto message = helper->Receive(5000);
      const TAnswer answer = Answer(message);
      ASSERT_EQ(answer.Kind, TAnswerKind::akAnswer);
      cookies.push_back(answer.Cookie);
      const TRequest request = Probe("127.0.0.1", 64, answer.Cookie, 5);
      ASSERT_EQ(answer.Datagram.size(), 72u);
      EXPECT_EQ(IcmpChecksum(answer.Datagram.subspan(20)), 0);
      EXPECT_TRUE(std::equal(request.Echo.begin() + 4, request.Echo.end(), answer.Datagram.begin() + 24))
          << "the answer carries another request's identifier, sequence or data";
    }
    std::sort(cookies.begin(), cookies.end());
    for (std::uint32_t k = 0; k < Burst; ++k)
      EXPECT_EQ(cookies[k], 2 + k + (helper == &second ? 100 : 0)) << "an answer of the other user's";
  }
  for (THelperProcess *helper : {&first, &second})
    EXPECT_EQ(helper->Receive(300).Length, -1);
  std::set<std::vector<std::uint8_t>> tags;
  int windowsSequence = 0;
  for (const auto &echo : capture.EchoRequests(300)) {
    const std::vector<std::uint8_t> tag(echo.Icmp.begin() + 4, echo.Icmp.begin() + 8);
    EXPECT_NE(tag, (std::vector<std::uint8_t>{0x34, 0x12, 5, 0})) << "the window's identifier and sequence left";
    windowsSequence += tag[2] == 5 && tag[3] == 0;
    tags.insert(tag);
  }
  EXPECT_EQ(tags.size(), 2 * Burst) << "probes that left, each under values of its own";
  EXPECT_LT(windowsSequence, 2) << "probes that left with the window's sequence: it is not random";
}
