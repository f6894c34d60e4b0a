#pragma once

// The real main window on a simulated network, driven through its widgets
// by object name, with message boxes captured instead of shown.

#include "icmp/IdReplyStatus.h"
#include "sim/IdIcmpBuilders.h"
#include "sim/IdSimNetwork.h"
#include "sockets/IdAddressText.h"
#include "ui/ZdrMessageBox.h"
#include "ui/frmMain.h"
#include "wire/IdIpv4Address.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ZdrGuiTest {

// The text every run sends.
inline const QByteArray kPayload = QByteArrayLiteral("12345678901234567890123456789012");

// A reply line as the runs write it.
inline QString Reply(int echo, std::uint32_t rtt, const QString &from, const QString &name) {
  return QStringLiteral("Reply #%1: RTT = %2ms  Bytes = 32  From = %3 (%4)").arg(echo).arg(rtt).arg(from, name);
}

// A datagram as the raw socket hands it to the echo client.
inline QByteArray EchoReplyFrom(const QString &from, std::uint16_t sequence, std::uint8_t type = 0) {
  const auto request = TIdIcmpEchoRequest::Build(0, sequence, 0, kPayload.toStdString()).Bytes();
  return IdIcmpBuilders::EchoReply(
      IdAddressText::ParseDottedQuad(from).value_or(0), IdParseDottedQuad("10.0.0.1").value(), 60,
      QByteArray(reinterpret_cast<const char *>(request.data()), int(request.size())), type);
}

inline QByteArray UnreachableFrom(const QString &router, const QString &destination, std::uint16_t sequence) {
  const auto request = TIdIcmpEchoRequest::Build(0, sequence, 0, kPayload.toStdString()).Bytes();
  return IdIcmpBuilders::ErrorQuoting(IdAddressText::ParseDottedQuad(router).value_or(0),
                                      IdParseDottedQuad("10.0.0.1").value(), 60, 3, 1,
                                      IdAddressText::ParseDottedQuad(destination).value_or(0),
                                      QByteArray(reinterpret_cast<const char *>(request.data()), int(request.size())));
}

// What arrives for one echo: a datagram after a delay, or nothing. It
// carries that echo's identifier and stamp (TIdSimNetwork::AnswerAfterNextSend),
// so its sequence number decides whether it answers.
struct TScriptedAnswer {
  QByteArray Datagram;
  std::uint32_t DelayMs = 0;
};

// Compares two run logs line by line and, when they differ, prints both in
// full so the failure shows where the runs went apart.
inline bool SameLog(const QStringList &actual, const QStringList &expected) {
  if (actual == expected)
    return true;
  QString report = QStringLiteral("Run logs differ.\n--- actual\n");
  for (const QString &line : actual)
    report += QLatin1Char('|') + line + QLatin1String("|\n");
  report += QStringLiteral("--- expected\n");
  for (const QString &line : expected)
    report += QLatin1Char('|') + line + QLatin1String("|\n");
  qWarning("%s", qPrintable(report));
  return false;
}

class TWindowHarness {
public:
  TWindowHarness() {
    SetMessageBoxHook(
        [this](const QString &caption, const QString &text) { MessageBoxes << caption + QLatin1Char('|') + text; });
    Window = std::make_unique<TfrmMainForm>();
    Net.OnSend = [this](const TIdSimNetwork::TSent &) { OnSend(); };
  }
  ~TWindowHarness() {
    Window.reset();
    SetMessageBoxHook({});
  }
  TWindowHarness(const TWindowHarness &) = delete;
  TWindowHarness &operator=(const TWindowHarness &) = delete;

  // Shows the window and waits until it is the active window.
  bool Show() {
    Window->show();
    return QTest::qWaitForWindowActive(Window.get());
  }

  template <class T> T *Child(const char *name) const {
    T *child = Window->findChild<T *>(QLatin1String(name));
    if (!child)
      qFatal("The main window has no %s", name);
    return child;
  }
  QPushButton *Button(const char *name) const { return Child<QPushButton>(name); }
  QComboBox *Address() const { return Child<QComboBox>("cmbAddress"); }
  QStringList Log() const { return Window->RunLogLines(); }
  QStringList History() const {
    QStringList entries;
    for (int k = 0; k < Address()->count(); ++k)
      entries << Address()->itemText(k);
    return entries;
  }

  // Types the address and presses the button; the run is over when it returns.
  void Run(const char *button, const QString &address) {
    Address()->setEditText(address);
    QTest::mouseClick(Button(button), Qt::LeftButton);
  }
  void Ping(const QString &address) { Run("btnPing", address); }
  void TraceRoute(const QString &address) { Run("btnTraceRoute", address); }

  // Something the user does while echo `echo` (counted from 1 over the
  // harness's life) is under way: it runs among the events the run
  // processes after that echo.
  void During(int echo, std::function<void()> action) { FActions.emplace(echo, std::move(action)); }

  // The answers to the next echoes, one per echo, in order; echoes past the
  // end of the script get what the routes give.
  void Script(std::vector<TScriptedAnswer> answers) {
    FScript = std::move(answers);
    FScriptNext = 0;
    ArmNextAnswer();
  }

  int EchoesSent() const { return FEchoes; }

  TIdSimNetwork Net; // made first: the window's echo client takes its stack
  std::unique_ptr<TfrmMainForm> Window;
  QStringList MessageBoxes;

private:
  void OnSend() {
    ++FEchoes;
    ArmNextAnswer();
    const auto [first, last] = FActions.equal_range(FEchoes);
    for (auto it = first; it != last; ++it)
      QTimer::singleShot(0, Window.get(), it->second);
  }
  void ArmNextAnswer() {
    if (FScriptNext >= FScript.size())
      return;
    const TScriptedAnswer &answer = FScript[FScriptNext++];
    if (!answer.Datagram.isEmpty())
      Net.AnswerAfterNextSend(answer.DelayMs, answer.Datagram);
  }

  int FEchoes = 0;
  std::multimap<int, std::function<void()>> FActions;
  std::vector<TScriptedAnswer> FScript;
  std::size_t FScriptNext = 0;
};

} // namespace ZdrGuiTest
