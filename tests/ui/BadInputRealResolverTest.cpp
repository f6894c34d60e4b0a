// The same hostile texts through the window on the real socket services:
// the system resolver (getaddrinfo, names beyond ASCII in their IDNA form)
// and a raw socket. Each press runs in a child process inside a network
// namespace of this test that has nothing but its loopback, so no lookup or
// echo can leave the machine: the configured name server is out of reach
// there, and every other address is unreachable. What the resolver makes of
// a text is its own affair (glibc reads "1.2.3" as 1.2.0.3); the run log
// must still have the shape of a run or of a failed run, never a crash, and
// the window must be idle afterwards.

#include "BadInputCases.h"
#include "NetnsLab.h"
#include "ui/ZdrMessageBox.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

using namespace ZdrBadInput;
using namespace ZdrTest;

namespace {

QJsonArray ToJson(const QStringList &lines) {
  QJsonArray array;
  for (const QString &line : lines)
    array.append(line);
  return array;
}

QStringList FromJson(const QJsonValue &value) {
  QStringList lines;
  for (const QJsonValue &line : value.toArray())
    lines << line.toString();
  return lines;
}

// In the child: a new window, the text typed, the button pressed; gives
// what the window shows afterwards.
std::string PressInWindow(const char *button, const QString &text) {
  int argc = 1;
  char name[] = "tst_badinput_real";
  char *argv[] = {name, nullptr};
  QApplication application(argc, argv);
  QStringList boxes;
  SetMessageBoxHook([&](const QString &caption, const QString &message) { boxes << caption + '|' + message; });
  TfrmMainForm window;
  window.show();
  if (!QTest::qWaitForWindowActive(&window))
    throw std::runtime_error("the main window did not become active");
  window.cmbAddress->setEditText(text);
  window.findChild<QPushButton *>(QLatin1String(button))->click();

  QStringList history;
  for (int k = 0; k < window.cmbAddress->count(); ++k)
    history << window.cmbAddress->itemText(k);
  const bool idle = window.btnPing->isEnabled() && window.btnTraceRoute->isEnabled() && window.btnClear->isEnabled() &&
                    window.btnLogToFile->isEnabled() && window.cmbAddress->isEnabled() &&
                    !window.btnCancel->isVisible() && window.mnuFile->isEnabled() && window.mnuHelp->isEnabled();
  QJsonObject shown;
  shown.insert(QStringLiteral("boxes"), ToJson(boxes));
  shown.insert(QStringLiteral("log"), ToJson(window.RunLogLines()));
  shown.insert(QStringLiteral("history"), ToJson(history));
  shown.insert(QStringLiteral("text"), window.cmbAddress->currentText());
  shown.insert(QStringLiteral("idle"), idle);
  SetMessageBoxHook({});
  return QJsonDocument(shown).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

class TBadInputRealTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TScratchNetns> FNetns;

private slots:
  void initTestCase() {
    if (!IsRoot())
      QSKIP("A raw socket and a network namespace need root");
    if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
      QSKIP(why.c_str());
    FNetns = std::make_unique<TScratchNetns>("badin");
  }
  void cleanupTestCase() { FNetns.reset(); }

  void hostileText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("runKind");
    for (const TCase &item : Cases())
      for (std::size_t kind = 0; kind < RunKinds().size(); ++kind)
        QTest::addRow("%s, %s", item.Name, RunKinds()[kind].Button) << item.Text << int(kind);
  }
  void hostileText() {
    QFETCH(QString, text);
    QFETCH(int, runKind);
    const TRunKind &run = RunKinds()[std::size_t(runKind)];

    const TCommandResult result = RunInChild([&] {
      TNetnsEnter enter(FNetns->Name());
      return PressInWindow(run.Button, text);
    });
    QVERIFY2(result.Status == 0, result.Output.c_str());
    const QJsonObject shown = QJsonDocument::fromJson(QByteArray::fromStdString(result.Output)).object();
    const QStringList log = FromJson(shown.value(QStringLiteral("log")));
    const QStringList boxes = FromJson(shown.value(QStringLiteral("boxes")));
    const QStringList history = FromJson(shown.value(QStringLiteral("history")));
    const QString report = QStringLiteral("Run log:\n|") + log.join(QStringLiteral("|\n|")) + QLatin1Char('|');

    QVERIFY(shown.value(QStringLiteral("idle")).toBool());
    QCOMPARE(shown.value(QStringLiteral("text")).toString(), text);
    if (IsBlank(text)) {
      QCOMPARE(boxes, QStringList{"Hold On There!|You must enter an network address"});
      QCOMPARE(log, QStringList());
      QCOMPARE(history, QStringList());
      return;
    }
    QCOMPARE(boxes, QStringList());
    QCOMPARE(history, QStringList{text});
    const QString wrong = CheckShape(run, text, log);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + '\n' + report));
  }
};

QTEST_APPLESS_MAIN(TBadInputRealTest)
#include "BadInputRealResolverTest.moc"
