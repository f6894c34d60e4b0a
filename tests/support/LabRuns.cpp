/*
 * Runs one ping, trace route or single echo inside the lab's client namespace and turns what
 * happened into a TLabRun. The run optionally starts a slow name server and installs a stack
 * factory whose stacks count each datagram sent. It drives the echo through TEchoRuns with a
 * window that only collects log lines, then writes a text report, which the caller parses back
 * into seconds, counts and log lines.
 */
#include "LabRuns.h"

#include "SlowNameServer.h"
#include "runs/EchoRunWindow.h"
#include "runs/EchoRuns.h"
#include "sockets/IdStackLinux.h"

#include <chrono>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace ZdrTest {
namespace {

// The run log, as the window would show it.
class TLogWindow : public TEchoRunWindow {
public:
  void EnterBusyState() override {}
  void EnterIdleState() override {}
  void UpdateAddressHistory() override {}
  void ProcessPendingEvents() override {}
  void AppendRunLog(const QStringList &lines) override { Log << lines; }
  QStringList Log;
};

// Shared by every stack the factory makes, so the report counts all datagrams sent during the run.
int GSent = 0;

// The POSIX stack, counting what it sends.
class TCountingStack : public TIdStackLinux {
public:
  TCountingStack() : TIdStackLinux(std::string()) {}
  void SendDatagram(TIdStackSocketHandle handle, const QString &address, int port, const std::uint8_t *data,
                    int length) override {
    // Counted only after the send returns, so a send that throws is not counted.
    TIdStackLinux::SendDatagram(handle, address, port, data, length);
    ++GSent;
  }
};

} // namespace

TLabRun RunInLab(const TNetnsLab &lab, const TLabRunRequest &request) {
  const TCommandResult result = lab.RunInClient([&] {
    std::unique_ptr<TSlowNameServer> names;
    // A negative delay means no name server runs, and the report then gives 0 questions.
    if (request.NameDelayMs >= 0)
      names = std::make_unique<TSlowNameServer>(request.Names, request.NameDelayMs);
    TIdStack::SetFactory([] { return std::make_unique<TCountingStack>(); });
    TIdIcmpClient client;
    TLogWindow window;
    TEchoRuns runs(client, window);
    const auto start = std::chrono::steady_clock::now();
    const QString address = QString::fromStdString(request.Address);
    switch (request.Kind) {
    case TLabRunRequest::Trace:
      runs.TraceRoute(address);
      break;
    case TLabRunRequest::Ping:
      runs.Ping(address);
      break;
    case TLabRunRequest::OneEcho:
      client.Host(address);
      client.SendEcho(QStringLiteral("12345678901234567890123456789012"), 100);
      break;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::ostringstream out;
    // The first line holds seconds, datagrams sent and name questions, separated by spaces; it is
    // followed by one line per log entry, the order that the parsing below reads back.
    out << took.count() << ' ' << GSent << ' ' << (names ? names->Questions() : 0) << '\n';
    for (const QString &line : window.Log)
      out << line.toStdString() << '\n';
    return out.str();
  });
  // A nonzero status from the client-side run becomes an exception carrying its output.
  if (result.Status != 0)
    throw std::runtime_error("the run in the lab failed: " + result.Output);
  TLabRun run;
  std::istringstream in(result.Output);
  in >> run.Seconds >> run.EchoesSent >> run.NameQuestions;
  std::string line;
  // Drops the rest of the first line after the three numbers, so log lines start on the next line.
  std::getline(in, line);
  while (std::getline(in, line))
    run.Log.push_back(line);
  return run;
}

} // namespace ZdrTest
