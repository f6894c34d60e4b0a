// The main window on the real socket services when the world is not kind:
// a router's redirect arriving while a ping waits, and a program that was
// given no right to raw sockets. Each window lives in a forked child that
// has entered a namespace of the test's own; this process has no
// application object.

#include "HostileSender.h"
#include "NetnsLab.h"

#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace ZdrHostile;
using namespace ZdrTest;

namespace {

// A run as the user starts it: the button's object name and the address typed.
using TRun = std::pair<const char *, QString>;

// What the window shows when idle, as text; empty when it is.
QString NotIdle(const TfrmMainForm &window)
{
  QStringList wrong;
  for (const char *name : {"btnPing", "btnTraceRoute", "btnClear", "btnLogToFile"})
    if (!window.findChild<QPushButton *>(name)->isEnabled())
      wrong << QString::fromLatin1(name) + " disabled";
  const auto *cancel = window.findChild<QPushButton *>("btnCancel");
  if (cancel->isVisible() || cancel->isEnabled())
    wrong << QStringLiteral("btnCancel shown or enabled");
  if (!window.findChild<QComboBox *>("cmbAddress")->isEnabled())
    wrong << QStringLiteral("cmbAddress disabled");
  for (const char *name : {"mnuExit", "mnuInfo", "mnuAbout"})
    if (!window.findChild<QAction *>(name)->isEnabled())
      wrong << QString::fromLatin1(name) + " disabled";
  return wrong.join(QLatin1String(", "));
}

// The runs one after the other in a new main window: the run log at the
// end, one line per line, then for each run whether the window was idle
// after it ("after run k: idle").
std::string RunsInWindow(const std::vector<TRun> &runs)
{
  int argc = 1;
  char name[] = "HostileWindowTest";
  char *argv[] = {name, nullptr};
  QApplication application(argc, argv);
  TfrmMainForm window;
  window.show();
  if (!QTest::qWaitForWindowActive(&window))
    throw std::runtime_error("the main window did not become active");
  QStringList states;
  for (const auto &[button, address] : runs) {
    window.findChild<QComboBox *>("cmbAddress")->setEditText(address);
    QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
    const QString wrong = NotIdle(window);
    states << QStringLiteral("after run %1: %2").arg(states.size() + 1).arg(wrong.isEmpty() ? "idle" : wrong);
  }
  return (window.RunLogLines() + states).join('\n').toStdString();
}

bool SameLines(const std::string &actual, const QStringList &expected)
{
  const QStringList lines = QString::fromStdString(actual).split('\n');
  if (lines == expected)
    return true;
  qWarning("Got:\n%s\nExpected:\n%s", actual.c_str(), qPrintable(expected.join('\n')));
  return false;
}

// Takes CAP_NET_RAW away from this process for good: effective, permitted,
// inheritable and the bounding set, as a program started without it.
std::string DropRawSocketRight()
{
  if (prctl(PR_CAPBSET_DROP, CAP_NET_RAW, 0, 0, 0) != 0)
    return "PR_CAPBSET_DROP failed";
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, data) != 0)
    return "capget failed";
  const unsigned bit = 1u << CAP_NET_RAW;
  data[0].effective &= ~bit;
  data[0].permitted &= ~bit;
  data[0].inheritable &= ~bit;
  if (syscall(SYS_capset, &header, data) != 0)
    return "capset failed";
  return {};
}

std::string ReadFirstLine(const char *path)
{
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

} // namespace

class THostileWindowTest : public QObject {
  Q_OBJECT

private slots:
  void redirectDuringPing();
  void withoutRawSocketRight();
};

// A redirect from r1 while the first echo waits for a destination that does
// not answer ends the run with the echo client's error.
void THostileWindowTest::redirectDuringPing()
{
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    QSKIP(why.c_str());
  TNetnsLab lab("hostilew", 1);
  RunChecked({"ip", "netns", "exec", lab.DestinationNs(), "sysctl", "-q", "-w", "net.ipv4.icmp_echo_ignore_all=1"});

  // The lab names its namespaces after the process that asks: take the
  // names here, not in the sender.
  const std::string destinationNs = lab.DestinationNs(), routerNs = lab.RouterNs(1);
  const std::string client = lab.ClientAddress(), router = lab.RouterAddress(1);
  const std::string destinationAddress = lab.DestinationAddress();
  TBackground sender([&](const TBackground::TReady &ready) {
    THostileSocket atDestination(destinationNs);
    THostileSocket atRouter(routerNs);
    ready();
    const TSeenRequest seen = atDestination.AwaitEchoRequest(15000);
    atRouter.SendTo(client, Redirect(router, QuotedEchoRequest(seen.From, destinationAddress, seen.Identifier,
                                                                seen.Sequence)));
    return "redirected the request with sequence " + std::to_string(seen.Sequence);
  });
  if (!sender.WaitReady(10000))
    QFAIL(("the sender did not get ready: " + sender.Finish(1000).Output).c_str());

  const QString destination = QString::fromStdString(lab.DestinationAddress());
  const TCommandResult window = lab.RunInClient([&] { return RunsInWindow({{"btnPing", destination}}); });
  const TCommandResult sent = sender.Finish(5000);
  QVERIFY2(sent.Status == 0, ("sender status " + std::to_string(sent.Status) + ": " + sent.Output).c_str());
  QCOMPARE(QString::fromStdString(sent.Output), QStringLiteral("redirected the request with sequence 100"));
  QVERIFY2(window.Status == 0, window.Output.c_str());
  QVERIFY(SameLines(window.Output, {"---------- Beginning Ping for " + destination + "  ----------",
                                    "Error during PING operation: Non-echo type response received",
                                    "---------- Ping Ended Due to Errors ----------", "", "after run 1: idle"}));
}

// Started without CAP_NET_RAW, in a namespace whose ping_group_range admits
// nobody (so no unprivileged ICMP socket stands in either): every run ends
// with access denied, and the window stays usable for the next.
void THostileWindowTest::withoutRawSocketRight()
{
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    QSKIP(why.c_str());
  TScratchNetns scratch("hostilew");
  RunChecked({"ip", "netns", "exec", scratch.Name(), "sysctl", "-q", "-w", "net.ipv4.ping_group_range=1 0"});

  const TCommandResult result = RunInChild([&]() -> std::string {
    TNetnsEnter enter(scratch.Name());
    if (const std::string range = ReadFirstLine("/proc/sys/net/ipv4/ping_group_range"); range != "1\t0")
      return "ping_group_range is '" + range + "'";
    if (const std::string failed = DropRawSocketRight(); !failed.empty())
      return failed;
    return RunsInWindow({{"btnPing", "127.0.0.1"},
                         {"btnPing", "127.0.0.1"},
                         {"btnTraceRoute", "127.0.0.1"},
                         {"btnTraceRoute", "localhost"}});
  });
  QVERIFY2(result.Status == 0, result.Output.c_str());

  const QStringList ping{"---------- Beginning Ping for 127.0.0.1  ----------",
                         "Socket Error during PING operation: Socket Error # 10013", "Access denied.",
                         "---------- Ping Ended Due to Errors ----------", ""};
  const QStringList trace{"---------- Beginning Trace Route for 127.0.0.1  ----------",
                          "Socket Error during Trace Route operation: Socket Error # 10013", "Access denied.",
                          "---------- Trace Route Ended Due to Errors ----------", ""};
  const QStringList traceByName{"---------- Beginning Trace Route for localhost [127.0.0.1] ----------",
                                trace[1], trace[2], trace[3], ""};
  QVERIFY(SameLines(result.Output, ping + ping + trace + traceByName +
                                       QStringList{"after run 1: idle", "after run 2: idle", "after run 3: idle",
                                                   "after run 4: idle"}));
}

QTEST_APPLESS_MAIN(THostileWindowTest)
#include "HostileWindowTest.moc"
