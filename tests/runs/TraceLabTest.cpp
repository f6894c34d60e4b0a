// Traces and pings with their echoes in flight on the real kernel, through
// routers in network namespaces the test builds, with reverse names from a
// slow name server of the test's own. The lines are checked; the times are
// only reported (the benchmarks hold the targets).

#include "LabRuns.h"
#include "LabSkip.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstring>
#include <regex>

using namespace ZdrTest;

namespace {

// The lines, where "{n}" in an expected line stands for any number.
void ExpectLines(const std::vector<std::string> &actual, const std::vector<std::string> &expected) {
  bool same = actual.size() == expected.size();
  for (std::size_t k = 0; same && k < actual.size(); ++k) {
    std::string pattern;
    for (const char c : expected[k])
      pattern += std::string(std::strchr(".()[]*+?^$|\\", c) && c ? "\\" : "") + c;
    pattern = std::regex_replace(pattern, std::regex("\\{n\\}"), "[0-9]+");
    same = std::regex_match(actual[k], std::regex(pattern));
  }
  if (!same) {
    std::string report = "--- actual\n";
    for (const auto &line : actual)
      report += line + "\n";
    report += "--- expected\n";
    for (const auto &line : expected)
      report += line + "\n";
    ADD_FAILURE() << report;
  }
}

std::string Line(int hop, const std::string &from, const std::string &name) {
  return "Reply #" + std::to_string(hop) + ": RTT = {n}ms  Bytes = 32  From = " + from + " (" + name + ")";
}

void Report(const char *what, const TLabRun &run) {
  std::printf("%s: %.2f s, %d echoes sent, %d name questions\n", what, run.Seconds, run.EchoesSent, run.NameQuestions);
  testing::Test::RecordProperty(std::string(what) + " seconds", std::to_string(run.Seconds));
}

// client - r1 - r2 - destination that ignores echoes: 100 lines, hops 3 to
// 100 waiting out their time-outs side by side.
TEST(TraceLab, HundredHopsToASilentHost) {
  ZDR_SKIP_WITHOUT_LAB();
  TNetnsLab lab("runs", 2);
  lab.RunIn(lab.DestinationNs(), {"sysctl", "-q", "-w", "net.ipv4.icmp_echo_ignore_all=1"});
  lab.AddHost("r1.lab.test", lab.RouterAddress(1));
  lab.AddHost("r2.lab.test", lab.RouterAddress(2));
  const TLabRun run = RunInLab(lab, {TLabRunRequest::Trace, lab.DestinationAddress(), {}, -1});
  Report("trace of 100 hops to a silent host", run);

  std::vector<std::string> expected{"---------- Beginning Trace Route for " + lab.DestinationAddress() + "  ----------",
                                    Line(1, lab.RouterAddress(1), "r1.lab.test"),
                                    Line(2, lab.RouterAddress(2), "r2.lab.test")};
  for (int hop = 3; hop <= 100; ++hop)
    expected.push_back(Line(hop, "0.0.0.0", "No Response"));
  expected.push_back("---------- End of Trace Route for " + lab.DestinationAddress() + " ----------");
  expected.push_back("");
  ExpectLines(run.Log, expected);
  EXPECT_EQ(run.EchoesSent, 100);
}

// Routers and a destination named by a name server that takes a second for
// each reverse question: every line gets its name, each address is asked
// once per run, and (reported) the run costs about one such second more.
TEST(TraceLab, SlowReverseNames) {
  ZDR_SKIP_WITHOUT_LAB();
  TNetnsLab lab("runs", 3);
  lab.UseNameServer("127.0.0.1");
  const std::map<std::string, std::string> names{{lab.RouterAddress(1), "r1.lab.test"},
                                                 {lab.RouterAddress(2), "r2.lab.test"},
                                                 {lab.RouterAddress(3), "r3.lab.test"},
                                                 {lab.DestinationAddress(), "dest.lab.test"}};
  const std::string destination = lab.DestinationAddress();

  const TLabRun trace = RunInLab(lab, {TLabRunRequest::Trace, destination, names, 1000});
  Report("trace through 3 routers, names taking 1 s", trace);
  ExpectLines(trace.Log, {"---------- Beginning Trace Route for " + destination + "  ----------",
                          Line(1, lab.RouterAddress(1), "r1.lab.test"), Line(2, lab.RouterAddress(2), "r2.lab.test"),
                          Line(3, lab.RouterAddress(3), "r3.lab.test"), Line(4, destination, "dest.lab.test"),
                          "---------- End of Trace Route for " + destination + " ----------", ""});
  EXPECT_EQ(trace.NameQuestions, 4);

  const TLabRun ping = RunInLab(lab, {TLabRunRequest::Ping, lab.RouterAddress(1), names, 1000});
  Report("ping of a router, its name taking 1 s", ping);
  ASSERT_GE(ping.Log.size(), 5u);
  for (int echo = 1; echo <= 4; ++echo)
    ExpectLines({ping.Log[std::size_t(echo)]}, {Line(echo, lab.RouterAddress(1), "r1.lab.test")});
  EXPECT_EQ(ping.NameQuestions, 1);
}

// Mark of the time-exceeded messages the delayed router sends itself; its
// kernel's own are dropped.
constexpr int kDelayedMark = 0x2d;

// Router k of the lab answers an echo whose time-to-live ends there only
// after delayMs: its kernel's time-exceeded messages are dropped, and a
// forked child in its namespace sees the echo arrive on the link towards
// the client and sends the message itself, quoting what a router quotes
// (the IP header and 8 bytes). It answers one echo, within 20 s.
class TDelayedRouter {
public:
  TDelayedRouter(const TNetnsLab &lab, int k, int delayMs)
      : FChild([ns = lab.RouterNs(k), delayMs](const TForkedChild::TReady &ready) {
          TNetnsEnter enter(ns);
          const int sniff = socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_IP));
          sockaddr_ll link{};
          link.sll_family = AF_PACKET;
          link.sll_protocol = htons(ETH_P_IP);
          link.sll_ifindex = static_cast<int>(if_nametoindex("left"));
          const int send = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
          const int mark = kDelayedMark;
          if (sniff < 0 || send < 0 || link.sll_ifindex == 0 ||
              bind(sniff, reinterpret_cast<const sockaddr *>(&link), sizeof link) != 0 ||
              setsockopt(send, SOL_SOCKET, SO_MARK, &mark, sizeof mark) != 0)
            throw std::runtime_error(std::string("delayed router: ") + std::strerror(errno));
          ready();
          const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
          while (std::chrono::steady_clock::now() < end) {
            pollfd entry{sniff, POLLIN, 0};
            if (poll(&entry, 1, 200) <= 0)
              continue;
            std::uint8_t packet[1500];
            const ssize_t n = recv(sniff, packet, sizeof packet, 0);
            const int header = n >= 20 ? (packet[0] & 0x0F) * 4 : 0;
            // An ICMP echo request whose time-to-live ends here.
            if (header < 20 || n < header + 8 || packet[9] != IPPROTO_ICMP || packet[8] != 1 || packet[header] != 8)
              continue;
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            std::vector<std::uint8_t> message{11, 0, 0, 0, 0, 0, 0, 0};
            message.insert(message.end(), packet, packet + header + 8);
            std::uint32_t sum = 0;
            for (std::size_t i = 0; i < message.size(); i += 2)
              sum += std::uint32_t(message[i] << 8) | (i + 1 < message.size() ? message[i + 1] : 0);
            while (sum >> 16)
              sum = (sum & 0xFFFF) + (sum >> 16);
            message[2] = static_cast<std::uint8_t>(~sum >> 8);
            message[3] = static_cast<std::uint8_t>(~sum);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            std::memcpy(&to.sin_addr, packet + 12, 4);
            sendto(send, message.data(), message.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to);
            return std::string("answered");
          }
          return std::string("no echo to answer");
        }) {
    RunChecked({"ip", "netns", "exec", lab.RouterNs(k), "nft", "-f", "-"},
               "table ip zdrdelay {\n"
               "  chain out {\n"
               "    type filter hook output priority 0; policy accept;\n"
               "    meta mark != " +
                   std::to_string(kDelayedMark) +
                   " icmp type time-exceeded drop\n"
                   "  }\n"
                   "}\n");
    if (!FChild.WaitReady(10000))
      throw std::runtime_error("the delayed router did not start");
  }
  TCommandResult Finish() { return FChild.Finish(25000); }

private:
  TForkedChild FChild;
};

// Router 1 answers after 400 ms, when hops 2 and 3 have long been answered:
// the lines still come in hop order, all once hop 1's answer is in.
TEST(TraceLab, RouterThatAnswersLate) {
  ZDR_SKIP_WITHOUT_LAB();
  if (const std::string why = TNetnsLab::FilterUnavailable(); !why.empty())
    GTEST_SKIP() << why;
  TNetnsLab lab("runs", 2);
  lab.AddHost("r1.lab.test", lab.RouterAddress(1));
  lab.AddHost("r2.lab.test", lab.RouterAddress(2));
  lab.AddHost("dest.lab.test", lab.DestinationAddress());
  TDelayedRouter late(lab, 1, 400);
  const TLabRun run = RunInLab(lab, {TLabRunRequest::Trace, "dest.lab.test", {}, -1});
  Report("trace with hop 1 answering after 400 ms", run);
  const TCommandResult router = late.Finish();
  EXPECT_EQ(router.Output, "answered");
  ExpectLines(run.Log,
              {"---------- Beginning Trace Route for dest.lab.test [" + lab.DestinationAddress() + "] ----------",
               Line(1, lab.RouterAddress(1), "r1.lab.test"), Line(2, lab.RouterAddress(2), "r2.lab.test"),
               Line(3, lab.DestinationAddress(), "dest.lab.test"),
               "---------- End of Trace Route for dest.lab.test ----------", ""});
  EXPECT_GE(run.EchoesSent, 3);
}

// The destination two routers away answers hop 3: lines 1 to 3 and the
// end line; the echoes that went out beyond it meanwhile are reported.
TEST(TraceLab, DestinationAnswersAtHop3) {
  ZDR_SKIP_WITHOUT_LAB();
  TNetnsLab lab("runs", 2);
  lab.AddHost("r1.lab.test", lab.RouterAddress(1));
  lab.AddHost("r2.lab.test", lab.RouterAddress(2));
  lab.AddHost("dest.lab.test", lab.DestinationAddress());
  const TLabRun run = RunInLab(lab, {TLabRunRequest::Trace, "dest.lab.test", {}, -1});
  Report("trace to hop 3", run);
  ExpectLines(run.Log,
              {"---------- Beginning Trace Route for dest.lab.test [" + lab.DestinationAddress() + "] ----------",
               Line(1, lab.RouterAddress(1), "r1.lab.test"), Line(2, lab.RouterAddress(2), "r2.lab.test"),
               Line(3, lab.DestinationAddress(), "dest.lab.test"),
               "---------- End of Trace Route for dest.lab.test ----------", ""});
  EXPECT_GE(run.EchoesSent, 3);
}

} // namespace
