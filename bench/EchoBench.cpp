// One echo on loopback, and a whole ping run through the main window, each
// set against the bare system calls of the same echoes.

#include "BenchSupport.h"

#include "icmp/IdIcmpClient.h"
#include "sockets/IdProber.h"
#include "ui/frmMain.h"
#include "wire/IdIcmpEchoRequest.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace ZdrBench {
namespace {

const QString kPayload = QStringLiteral("12345678901234567890123456789012");
constexpr std::uint16_t kSequence = 100;

[[noreturn]] void Fail(const char *call) {
  std::string message = call;
  message += ": ";
  message += std::strerror(errno);
  throw std::runtime_error(message);
}

// The 52-byte echo request of a ping run, checksum included.
std::array<std::uint8_t, 52> EchoRequest() {
  return TIdIcmpEchoRequest::Build(static_cast<std::uint16_t>(::getpid()), kSequence, 0, kPayload.toStdString())
      .Bytes();
}

// `count` echoes through the echo client on the real socket services, as a
// run sends them: time-to-live, then the echo.
void OurEchoes(TIdIcmpClient &client, int count) {
  for (int k = 0; k < count; ++k) {
    client.SetTimeToLive(100);
    client.SendEcho(kPayload, kSequence);
  }
}

bool WaitActive(QWidget &window) {
  const std::int64_t deadline = MonotonicNs() + 5'000'000'000;
  while (!window.isActiveWindow() && MonotonicNs() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return window.isActiveWindow();
}

} // namespace

void MinimalEchoes(int count, int socketType) {
  static const std::array<std::uint8_t, 52> request = EchoRequest();
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::uint8_t reply[1024];
  for (int k = 0; k < count; ++k) {
    const int fd = socket(AF_INET, socketType | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0)
      Fail("socket");
    const int ttl = 100;
    if (setsockopt(fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0)
      Fail("setsockopt");
    if (sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to) < 0)
      Fail("sendto");
    pollfd entry{fd, POLLIN, 0};
    if (poll(&entry, 1, 5000) != 1)
      Fail("poll");
    if (recv(fd, reply, sizeof reply, 0) < 0)
      Fail("recv");
    close(fd);
  }
}

void BenchEchoes(TTable &table, const TOptions &options) {
  // Short stretches, many of them: a change of load on a shared machine
  // then falls inside one pair more rarely, and the median passes over it.
  constexpr int kEchoes = 500;
  TIdIcmpClient client;
  client.Host(QStringLiteral("127.0.0.1"));
  int unanswered = 0;
  client.OnReply = [&](TIdComponent *, const TReplyStatus &status) {
    if (status.ReplyKind != rkEchoReply || status.ReplyAddress != QLatin1String("127.0.0.1"))
      ++unanswered;
  };

  OurEchoes(client, 200);
  MinimalEchoes(200);
  std::vector<double> ours, bare, ratios;
  for (int rep = 0; rep < options.Reps * 4; ++rep) {
    // Alternate which goes first, so a change of load mid-pair falls on both.
    std::int64_t oursNs = 0, bareNs = 0;
    for (int half = 0; half < 2; ++half) {
      const bool oursNow = (half == 0) == (rep % 2 == 0);
      const std::int64_t start = MonotonicNs();
      if (oursNow)
        OurEchoes(client, kEchoes);
      else
        MinimalEchoes(kEchoes);
      (oursNow ? oursNs : bareNs) = MonotonicNs() - start;
    }
    ours.push_back(kEchoes * 1e9 / double(oursNs));
    bare.push_back(kEchoes * 1e9 / double(bareNs));
    ratios.push_back(double(oursNs) / double(bareNs));
  }
  const double ratio = Median(ratios);
  table.Add({"1", "Echo on loopback, echoes/s (higher is better)", Fixed(Median(ours), 0), Fixed(Median(bare), 0),
             Fixed(ratio, 2) + "x time", "<= 1.2x", Verdict(ratio <= 1.2)});
  if (unanswered)
    table.Note("Item 1: " + std::to_string(unanswered) + " echoes of ours were not answered by 127.0.0.1.");
  table.Note("Item 1: the raw socket as root; the other ways of sending are items 1b and 1c.");
}

void BenchPingRun(TTable &table, const TOptions &options) {
  TfrmMainForm window;
  window.show();
  if (!WaitActive(window))
    table.Note("Item 2: the main window did not become active; the run is measured all the same.");
  auto *address = window.findChild<QComboBox *>(QStringLiteral("cmbAddress"));
  auto *ping = window.findChild<QPushButton *>(QStringLiteral("btnPing"));
  address->setEditText(QStringLiteral("127.0.0.1"));

  // A ping run writes ten lines, four of them reply lines from the loopback.
  auto runWasWhole = [&](qsizetype before) {
    const QStringList lines = window.RunLogLines().mid(before);
    int replies = 0;
    for (const QString &line : lines)
      replies += line.startsWith(QLatin1String("Reply #")) && line.contains(QLatin1String("From = 127.0.0.1 ("));
    return lines.size() == 10 && replies == 4;
  };

  // The runs are measured as a user meets them after a few pings: the log
  // fills the view, so every new line scrolls it.
  for (int warm = 0; warm < 5; ++warm) {
    ping->click();
    QCoreApplication::processEvents();
  }
  constexpr int kBareBatches = 100;
  std::vector<double> runCpu, runWall, bareCpu, extra;
  int broken = 0;
  for (int rep = 0; rep < options.Reps * 3; ++rep) {
    QCoreApplication::processEvents();
    const qsizetype before = window.RunLogLines().size();

    const std::int64_t cpu0 = ProcessCpuNs();
    const std::int64_t wall0 = MonotonicNs();
    ping->click();
    // What the finished run leaves to paint belongs to it.
    QCoreApplication::processEvents();
    const std::int64_t cpu1 = ProcessCpuNs();
    const std::int64_t wall1 = MonotonicNs();
    broken += !runWasWhole(before);

    MinimalEchoes(4 * kBareBatches);
    const std::int64_t cpu2 = ProcessCpuNs();
    const double four = double(cpu2 - cpu1) / kBareBatches;

    runCpu.push_back((cpu1 - cpu0) / 1e6);
    runWall.push_back((wall1 - wall0) / 1e6);
    bareCpu.push_back(four / 1e6);
    extra.push_back((double(cpu1 - cpu0) - four) / 1e6);
  }
  const double beyond = Median(extra);
  std::string beyondText = "+";
  beyondText += Fixed(beyond, 3) + " ms";
  table.Add({"2", "Ping run on 127.0.0.1 through the window, CPU ms", Fixed(Median(runCpu), 3),
             Fixed(Median(bareCpu), 3) + " (4 bare echoes)", beyondText, "<= +2 ms", Verdict(beyond <= 2.0)});
  table.Note("Item 2: wall time of the whole run " + Fixed(Median(runWall), 2) + " ms (median).");

  // The same run in a window that is never shown: everything but painting.
  TfrmMainForm hidden;
  hidden.findChild<QComboBox *>(QStringLiteral("cmbAddress"))->setEditText(QStringLiteral("127.0.0.1"));
  auto *hiddenPing = hidden.findChild<QPushButton *>(QStringLiteral("btnPing"));
  hiddenPing->click();
  std::vector<double> unpainted;
  for (int rep = 0; rep < options.Reps * 3; ++rep) {
    const std::int64_t cpu0 = ProcessCpuNs();
    hiddenPing->click();
    QCoreApplication::processEvents();
    const std::int64_t cpu1 = ProcessCpuNs();
    MinimalEchoes(4 * kBareBatches);
    const double four = double(ProcessCpuNs() - cpu1) / kBareBatches;
    unpainted.push_back((double(cpu1 - cpu0) - four) / 1e6);
  }
  const double beyondUnpainted = Median(unpainted);
  std::string unpaintedText = "+";
  unpaintedText += Fixed(beyondUnpainted, 3) + " ms";
  table.Add(
      {"2", "The same run, window never shown (no painting), CPU ms beyond the echoes", unpaintedText, "", "", "", ""});
  if (broken)
    table.Note("Item 2: " + std::to_string(broken) + " runs did not write the ten lines of a whole ping.");
}

} // namespace ZdrBench
