// The main window on the real socket services when the world is not kind:
// a router's redirects arriving while a ping waits, and a program started
// without the right to raw sockets. The window runs in the window driver, a
// program of its own started inside a namespace of the test's own, so it
// ends with the sanitizers' leak check like the real program.

#include "HostileSender.h"
#include "NetnsLab.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <linux/capability.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace ZdrHostile;
using namespace ZdrTest;

namespace {

// The window driver's output: the run log's lines and the state after
// each run, in that order; its capabilities apart.
struct TDriven {
  int Status = -1;
  QStringList Lines;
  std::uint64_t Capabilities = ~0ull;
  std::string Output; // everything, for the failure message
};

// Starts the window driver (a program of its own, so it ends with the
// sanitizers' leak check) behind the given command prefix, with these runs.
TDriven Drive(std::vector<std::string> command, const std::vector<std::pair<std::string, std::string>> &runs) {
  command.push_back(ZDR_WINDOW_DRIVER);
  for (const auto &[button, address] : runs) {
    command.push_back(button);
    command.push_back(address);
  }
  const TCommandResult result = RunCommand(command);
  TDriven driven;
  driven.Status = result.Status;
  driven.Output = result.Output;
  for (const QString &line : QString::fromStdString(result.Output).split('\n')) {
    if (line.startsWith(QLatin1String("log|")))
      driven.Lines << line.mid(4);
    else if (line.startsWith(QLatin1String("after run ")))
      driven.Lines << line;
    else if (line.startsWith(QLatin1String("caps|")))
      driven.Capabilities = line.mid(5).toULongLong(nullptr, 16);
  }
  return driven;
}

bool SameLines(const TDriven &driven, const QStringList &expected) {
  if (driven.Status == 0 && driven.Lines == expected)
    return true;
  qWarning("Driver status %d, output:\n%s\nExpected lines:\n%s", driven.Status, driven.Output.c_str(),
           qPrintable(expected.join('\n')));
  return false;
}

} // namespace

class THostileWindowTest : public QObject {
  Q_OBJECT

private slots:
  void redirectDuringPing();
  void withoutRawSocketRight();
};

// A redirect from r1 about every echo of a ping, each a moment before the
// destination's answer: the redirects are passed over (the raw socket's
// filter keeps them away), and the run reports the four answers.
void THostileWindowTest::redirectDuringPing() {
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    QSKIP(why.c_str());
  TNetnsLab lab("hostilew", 1);
  RunChecked({"ip", "netns", "exec", lab.DestinationNs(), "sysctl", "-q", "-w", "net.ipv4.icmp_echo_ignore_all=1"});
  lab.AddHost("dest.lab.test", lab.DestinationAddress());

  // The lab names its namespaces after the process that asks: take the
  // names here, not in the sender.
  const std::string destinationNs = lab.DestinationNs(), routerNs = lab.RouterNs(1);
  const std::string client = lab.ClientAddress(), router = lab.RouterAddress(1);
  const std::string destinationAddress = lab.DestinationAddress();
  TBackground sender([&](const TBackground::TReady &ready) {
    THostileSocket atDestination(destinationNs);
    THostileSocket atRouter(routerNs);
    ready();
    std::string sequences;
    for (int echo = 1; echo <= 4; ++echo) {
      const TSeenRequest seen = atDestination.AwaitEchoRequest(15000);
      atRouter.SendTo(
          client, Redirect(router, QuotedEchoRequest(seen.From, destinationAddress, seen.Identifier, seen.Sequence)));
      SleepMs(20);
      atDestination.SendTo(client, EchoReplyTo(seen));
      sequences += " " + std::to_string(seen.Sequence);
    }
    return "redirected and answered the requests with sequence" + sequences;
  });
  if (!sender.WaitReady(10000))
    QFAIL(("the sender did not get ready: " + sender.Finish(1000).Output).c_str());

  const QString destination = QString::fromStdString(destinationAddress);
  TDriven window = Drive({"ip", "netns", "exec", lab.ClientNs()}, {{"btnPing", destinationAddress}});
  const TCommandResult sent = sender.Finish(5000);
  QVERIFY2(sent.Status == 0, ("sender status " + std::to_string(sent.Status) + ": " + sent.Output).c_str());
  QCOMPARE(QString::fromStdString(sent.Output),
           QStringLiteral("redirected and answered the requests with sequence 100 100 100 100"));
  // Round-trip times are whatever the sender's pace made them.
  for (QString &line : window.Lines) {
    line.replace(QRegularExpression(QStringLiteral("RTT = \\d+ms")), QStringLiteral("RTT = <n>ms"));
    line.replace(QRegularExpression(QStringLiteral("Min = \\d+ms, Max = \\d+ms, Avg = \\d+ms")),
                 QStringLiteral("Min = <n>ms, Max = <n>ms, Avg = <n>ms"));
  }
  QStringList expected{"---------- Beginning Ping for " + destination + "  ----------"};
  for (int echo = 1; echo <= 4; ++echo)
    expected
        << QStringLiteral("Reply #%1: RTT = <n>ms  Bytes = 32  From = %2 (dest.lab.test)").arg(echo).arg(destination);
  expected << ""
           << "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)"
           << "Approximate Round Trip Times (in milliseconds): Min = <n>ms, Max = <n>ms, Avg = <n>ms"
           << "---------- End of Ping for " + destination + " ----------"
           << ""
           << "after run 1: idle";
  QVERIFY(SameLines(window, expected));
}

// Started without CAP_NET_RAW, in a namespace whose ping_group_range admits
// nobody (so no unprivileged ICMP socket stands in either): every run ends
// with access denied, and the window stays usable for the next.
void THostileWindowTest::withoutRawSocketRight() {
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    QSKIP(why.c_str());
  TScratchNetns scratch("hostilew");
  RunChecked({"ip", "netns", "exec", scratch.Name(), "sysctl", "-q", "-w", "net.ipv4.ping_group_range=1 0"});

  QCOMPARE(QString::fromStdString(
               RunChecked({"ip", "netns", "exec", scratch.Name(), "cat", "/proc/sys/net/ipv4/ping_group_range"})),
           QStringLiteral("1\t0\n"));

  const TDriven driven =
      Drive({"ip", "netns", "exec", scratch.Name(), "setpriv", "--inh-caps=-net_raw", "--bounding-set=-net_raw"},
            {{"btnPing", "127.0.0.1"},
             {"btnPing", "127.0.0.1"},
             {"btnTraceRoute", "127.0.0.1"},
             {"btnTraceRoute", "localhost"}});
  QVERIFY2((driven.Capabilities & (1ull << CAP_NET_RAW)) == 0, driven.Output.c_str());

  const QStringList ping{"---------- Beginning Ping for 127.0.0.1  ----------",
                         "Socket Error during PING operation: Socket Error # 10013", "Access denied.",
                         "---------- Ping Ended Due to Errors ----------", ""};
  const QStringList trace{"---------- Beginning Trace Route for 127.0.0.1  ----------",
                          "Socket Error during Trace Route operation: Socket Error # 10013", "Access denied.",
                          "---------- Trace Route Ended Due to Errors ----------", ""};
  const QStringList traceByName{"---------- Beginning Trace Route for localhost [127.0.0.1] ----------", trace[1],
                                trace[2], trace[3], ""};
  QVERIFY(SameLines(
      driven, ping + ping + trace + traceByName +
                  QStringList{"after run 1: idle", "after run 2: idle", "after run 3: idle", "after run 4: idle"}));
}

QTEST_APPLESS_MAIN(THostileWindowTest)
#include "HostileWindowTest.moc"
