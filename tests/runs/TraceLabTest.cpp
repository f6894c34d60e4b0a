// Traces and pings with their echoes in flight on the real kernel, through
// routers in network namespaces the test builds, with reverse names from a
// slow name server of the test's own. The lines are checked; the times are
// only reported (the benchmarks hold the targets).

#include "LabRuns.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <regex>

using namespace ZdrTest;

namespace {

// Skips unless labs can be built here.
#define SKIP_WITHOUT_LAB()                                                                                             \
  do {                                                                                                                 \
    if (!IsRoot())                                                                                                     \
      GTEST_SKIP() << "Network namespaces need root";                                                                  \
    if (const std::string why = TNetnsLab::Unavailable(); !why.empty())                                                \
      GTEST_SKIP() << why;                                                                                             \
  } while (false)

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
  SKIP_WITHOUT_LAB();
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
  SKIP_WITHOUT_LAB();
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

// The destination two routers away answers hop 3: lines 1 to 3 and the
// end line; the echoes that went out beyond it meanwhile are reported.
TEST(TraceLab, DestinationAnswersAtHop3) {
  SKIP_WITHOUT_LAB();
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
