// A ping of a host that never answers, on the real kernel, while other
// processes do their worst: a sender forges echo replies with our sequence
// number (under another identifier, and under ours with another stamp),
// streams other ICMP types at the client (timestamp and address mask
// requests, router advertisements, redirects about the very request), and
// answers every request 5.5 s late, so that each answer meets the next echo
// with the same sequence number. Every echo must end in a time-out at its
// one deadline, on both socket paths at once: the raw socket as root and the
// ICMP echo socket as an unprivileged user, each in a lab of its own.
//
// The client counts what it took from its socket, by kind, so the test also
// shows that the traffic meant to fool it did reach it.

#include "ForwardingStack.h"
#include "HostileSender.h"
#include "NetnsLab.h"

#include "icmp/IdIcmpClient.h"
#include "sockets/IdStackLinux.h"
#include "wire/IdByteOrder.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

using namespace ZdrHostile;
using namespace ZdrTest;

namespace {

const QString KPayload = QStringLiteral("12345678901234567890123456789012");
constexpr int KEchoes = 4;
constexpr int KLateMs = 5500;

// What the client takes from its socket, by kind, against the requests it
// sent: a stack that otherwise is the real one.
class TRecordingStack : public ZdrTest::TForwardingStack {
public:
  TRecordingStack(std::map<std::string, int> &taken) : FTaken(taken) {}

  void SendDatagram(TIdStackSocketHandle handle, const QString &address, int port, const std::uint8_t *data,
                    int length) override {
    TForwardingStack::SendDatagram(handle, address, port, data, length);
    FSent.emplace_back(data, data + length);
  }
  int ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) override {
    const int n = TForwardingStack::ReceiveDatagram(handle, buffer, length);
    ++FTaken[Kind(buffer, n)];
    return n;
  }

private:
  // An echo reply against the request just sent (and the earlier ones);
  // any other message by its type.
  std::string Kind(const std::uint8_t *d, int n) const {
    const int h = (d[0] & 0x0F) * 4;
    if (n < h + 12 || FSent.empty())
      return "short";
    if (d[h] != 0)
      return "type " + std::to_string(d[h]);
    using namespace IdByteOrder;
    const auto &now = FSent.back();
    if (GetLE16(d + h + 4) != GetLE16(now.data() + 4))
      return "foreign identifier";
    if (GetLE32(d + h + 8) == GetLE32(now.data() + 8))
      return "answer";
    for (const auto &earlier : FSent)
      if (GetLE32(d + h + 8) == GetLE32(earlier.data() + 8))
        return "late";
    return "other stamp";
  }

  std::map<std::string, int> &FTaken;
  std::vector<std::vector<std::uint8_t>> FSent;
};

// The lab's names and addresses, taken in the test process: the lab names
// its namespaces after the process that asks.
struct TLabNames {
  std::string ClientNs, DestinationNs, RouterNs;
  std::string Client, Router, Destination;
};

// The hostile side: waits for each request and schedules what is sent about
// it. Runs until the last request's late answer is out.
std::string SendHostileTraffic(const TLabNames &lab, const TBackground::TReady &ready) {
  THostileSocket atDestination(lab.DestinationNs);
  THostileSocket atRouter(lab.RouterNs);
  ready();
  struct TEvent {
    std::int64_t At;
    std::function<void()> Send;
  };
  std::vector<TEvent> events;
  std::map<std::string, int> sent;
  // The late answers go to the identifier the client uses when they arrive:
  // on the raw socket it never changes, an echo socket gets a new one for
  // every echo.
  std::uint16_t latestIdentifier = 0;
  int requests = 0;
  std::int64_t end = NowMs() + 15000;
  while (NowMs() < end) {
    std::int64_t next = end;
    for (const TEvent &e : events)
      next = std::min(next, e.At);
    if (const std::optional<TSeenRequest> seen =
            atDestination.NextEchoRequest(static_cast<int>(std::max<std::int64_t>(next - NowMs(), 0)))) {
      const std::int64_t t = NowMs();
      latestIdentifier = seen->Identifier;
      end = ++requests < KEchoes ? t + 15000 : t + KLateMs + 200;
      const auto send = [&](THostileSocket &from, const std::string &kind, std::int64_t at, TBytes message) {
        events.push_back({t + at, [&from, &lab, &sent, kind, message] {
                            from.SendTo(lab.Client, message);
                            ++sent[kind];
                          }});
      };
      const TSeenRequest r = *seen;
      for (const int at : {1000, 3000})
        send(atDestination, "foreign identifier", at,
             EchoReplyWith(r, static_cast<std::uint16_t>(r.Identifier ^ 0x5A5A), r.Stamp));
      send(atDestination, "other stamp", 2000, EchoReplyWith(r, r.Identifier, r.Stamp ^ 0x00FF00FFu));
      for (int at = 250; at < 5000; at += 500) {
        send(atDestination, "type 13", at, OtherTypeCarrying(13, r));
        send(atDestination, "type 17", at, OtherTypeCarrying(17, r));
        send(atRouter, "type 9", at, OtherTypeCarrying(9, r));
        send(atRouter, "type 5", at,
             Redirect(lab.Router, QuotedEchoRequest(r.From, lab.Destination, r.Identifier, r.Sequence)));
      }
      events.push_back({t + KLateMs, [&, r] {
                          atDestination.SendTo(lab.Client, EchoReplyWith(r, latestIdentifier, r.Stamp));
                          ++sent["late"];
                        }});
      continue;
    }
    const std::int64_t now = NowMs();
    std::vector<TEvent> due;
    for (auto it = events.begin(); it != events.end();) {
      if (it->At <= now) {
        due.push_back(std::move(*it));
        it = events.erase(it);
      } else {
        ++it;
      }
    }
    std::sort(due.begin(), due.end(), [](const TEvent &a, const TEvent &b) { return a.At < b.At; });
    for (const TEvent &e : due)
      e.Send();
  }
  std::string text = "requests " + std::to_string(requests);
  for (const auto &[kind, count] : sent)
    text += "; " + kind + " " + std::to_string(count);
  return text;
}

// The client's side: a ping as the ping run sends it, then what it gave.
std::string Ping(const std::string &destination) {
  std::map<std::string, int> taken;
  TIdStack::SetFactory([&taken] { return std::make_unique<TRecordingStack>(taken); });
  std::ostringstream out;
  {
    TIdIcmpClient client;
    client.Host(QString::fromStdString(destination));
    client.OnReply = [&](TIdComponent *, const TReplyStatus &r) {
      out << "echo " << static_cast<int>(r.ReplyKind) << " " << r.ReplyAddress.toStdString() << " " << r.RoundTripMs
          << "\n";
    };
    for (int echo = 0; echo < KEchoes; ++echo) {
      client.SetTimeToLive(100);
      client.SendEcho(KPayload, 100);
    }
  }
  TIdStack::SetFactory({});
  for (const auto &[kind, count] : taken)
    out << "taken " << kind << "|" << count << "\n";
  return out.str();
}

// One path's outcome, read back from the client's text.
struct TOutcome {
  std::vector<std::string> Echoes; // kind, address
  std::vector<unsigned> RoundTrips;
  std::map<std::string, int> Taken;
};

TOutcome Parse(const std::string &text) {
  TOutcome outcome;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("echo ", 0) == 0) {
      std::istringstream fields(line.substr(5));
      std::string kind, address;
      unsigned rtt = 0;
      fields >> kind >> address >> rtt;
      outcome.Echoes.push_back(kind + " " + address);
      outcome.RoundTrips.push_back(rtt);
    } else if (line.rfind("taken ", 0) == 0) {
      const auto bar = line.find('|');
      outcome.Taken[line.substr(6, bar - 6)] = std::stoi(line.substr(bar + 1));
    }
  }
  return outcome;
}

} // namespace

TEST(HostileTraffic, SilentHostStaysSilentOnBothSocketPaths) {
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    GTEST_SKIP() << why;

  struct TPath {
    const char *Name;
    bool Unprivileged;
    std::unique_ptr<TNetnsLab> Lab;
    TLabNames Names;
    std::unique_ptr<TBackground> Sender, Client;
  };
  TPath paths[] = {{"raw socket", false, {}, {}, {}, {}}, {"echo socket", true, {}, {}, {}, {}}};
  for (TPath &p : paths) {
    p.Lab = std::make_unique<TNetnsLab>("hostile", 1);
    const TNetnsLab &lab = *p.Lab;
    RunChecked({"ip", "netns", "exec", lab.DestinationNs(), "sysctl", "-q", "-w", "net.ipv4.icmp_echo_ignore_all=1"});
    RunChecked({"ip", "netns", "exec", lab.ClientNs(), "sysctl", "-q", "-w",
                p.Unprivileged ? "net.ipv4.ping_group_range=0 2147483647" : "net.ipv4.ping_group_range=1 0"});
    p.Names = {lab.ClientNs(),      lab.DestinationNs(),  lab.RouterNs(1),
               lab.ClientAddress(), lab.RouterAddress(1), lab.DestinationAddress()};
  }
  for (TPath &p : paths) {
    const TLabNames &names = p.Names;
    p.Sender = std::make_unique<TBackground>(
        [&names](const TBackground::TReady &ready) { return SendHostileTraffic(names, ready); });
    ASSERT_TRUE(p.Sender->WaitReady(10000)) << p.Sender->Finish(1000).Output;
  }
  // Both pings at once: the slow part, four whole time-outs, is paid once.
  for (TPath &p : paths) {
    const TLabNames &names = p.Names;
    const bool unprivileged = p.Unprivileged;
    p.Client = std::make_unique<TBackground>([&names, unprivileged](const TBackground::TReady &ready) {
      TNetnsEnter enter(names.ClientNs);
      if (unprivileged)
        if (const std::string why = ZdrTest::BecomeNobody(); !why.empty())
          throw std::runtime_error(why);
      ready();
      return Ping(names.Destination);
    });
  }

  for (TPath &p : paths) {
    SCOPED_TRACE(p.Name);
    const TCommandResult client = p.Client->Finish(60000);
    const TCommandResult sender = p.Sender->Finish(15000);
    ASSERT_EQ(client.Status, 0) << client.Output;
    ASSERT_EQ(sender.Status, 0) << sender.Output;
    std::printf("%s: sender: %s\n%s", p.Name, sender.Output.c_str(), client.Output.c_str());
    const TOutcome outcome = Parse(client.Output);

    const std::string timedOut = std::to_string(static_cast<int>(rkTimedOut)) + " 0.0.0.0";
    EXPECT_EQ(outcome.Echoes, std::vector<std::string>(KEchoes, timedOut));
    for (const unsigned rtt : outcome.RoundTrips) {
      // One deadline each: nothing ended an echo early or pushed it back.
      EXPECT_GE(rtt, 5000u);
      EXPECT_LT(rtt, 7000u);
    }
    const auto taken = [&](const std::string &kind) {
      const auto found = outcome.Taken.find(kind);
      return found == outcome.Taken.end() ? 0 : found->second;
    };
    EXPECT_EQ(taken("answer"), 0);
    // What was meant to fool the client did reach it, in every echo: replies
    // with our sequence number and another stamp, and the late answers of
    // the echoes before.
    EXPECT_GE(taken("other stamp"), KEchoes);
    EXPECT_GE(taken("late"), KEchoes - 1);
    if (!p.Unprivileged) {
      // The raw socket sees other programs' replies; its filter keeps the
      // other types away.
      EXPECT_GE(taken("foreign identifier"), KEchoes);
      for (const char *type : {"type 5", "type 9", "type 13", "type 17"})
        EXPECT_EQ(taken(type), 0) << type;
    } else {
      // The echo socket gets only its own identifier's replies, and the
      // redirects about its requests from its error queue.
      EXPECT_EQ(taken("foreign identifier"), 0);
      EXPECT_GE(taken("type 5"), KEchoes);
    }
  }
}
