// The run log's speech, outside a real display: which notice carries which
// line, in which order, and that a notice keeps its line while later lines
// arrive, until the screen reader has had its time to read it. The screen
// reader is stood in for: the announcer is told that one listens, and the
// notices are read through their accessibility interfaces, as a screen
// reader reads them.

#include "ui/RunLogView.h"
#include "ui/SpokenNotice.h"
#include "ui/ZdrAnnouncer.h"

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QTest>

namespace {

// What a screen reader reads of a notice as it presents it: its role must
// be a notification, and its name is the line; it looks for what the
// notification holds.
QString Heard(TSpokenNotice *notice) {
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(notice);
  if (!face || face->role() != QAccessible::Notification)
    return QStringLiteral("<not a notification>");
  face->childCount();
  return face->text(QAccessible::Name);
}

QStringList HeardAll(const TZdrAnnouncer &announcer) {
  QStringList heard;
  for (TSpokenNotice *notice : announcer.Notices())
    heard << Heard(notice);
  return heard;
}

// A run log whose announcer has a listener and goes at full speed.
void Listen(TRunLogView &log, int keepMs) {
  log.Announcer()->SetListening([] { return true; });
  log.Announcer()->SetTiming(0, 0, keepMs);
}

constexpr int kLong = 600000;

} // namespace

class TAnnouncerTest : public QObject {
  Q_OBJECT

private slots:
  void noticeCarriesLine_data();
  void noticeCarriesLine();
  void lineNotYetReadKeepsItsText_data();
  void lineNotYetReadKeepsItsText();
  void nextLineWaitsUntilPresented();
  void nothingWithoutListener();
  void quickLinesAllInTheLog();
};

// Batches of lines as the runs hand them over -> the notices, in order.
void TAnnouncerTest::noticeCarriesLine_data() {
  QTest::addColumn<QList<QStringList>>("batches");
  QTest::addColumn<QStringList>("heard");

  const QString reply = QStringLiteral("Reply #1: RTT = 0ms  Bytes = 32  From = 127.0.0.1 (localhost)");
  QTest::newRow("frame line, then a reply")
      << QList<QStringList>{{QStringLiteral("---------- Beginning Ping for 127.0.0.1  ----------")}, {reply}}
      << QStringList{QStringLiteral("Beginning Ping for 127.0.0.1"), reply};
  QTest::newRow("closing lines together, blanks unspoken")
      << QList<QStringList>{{QString(), QStringLiteral("Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)"),
                             QStringLiteral("---------- End of Ping for 127.0.0.1 ----------"), QString()}}
      << QStringList{QStringLiteral("Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)"),
                     QStringLiteral("End of Ping for 127.0.0.1")};
  QTest::newRow("asterisk frames")
      << QList<QStringList>{{QStringLiteral("********** Trace Route Aborted by User **********"),
                             QStringLiteral("**Host Not Found**"),
                             QStringLiteral("*** Please Wait...Shutting Down ***")}}
      << QStringList{QStringLiteral("Trace Route Aborted by User"), QStringLiteral("Host Not Found"),
                     QStringLiteral("Please Wait...Shutting Down")};
  QTest::newRow("a line break makes two lines, two notices")
      << QList<QStringList>{
             {QStringLiteral("Socket Error during PING operation: Socket Error # 11001\r\nHost not found")}}
      << QStringList{QStringLiteral("Socket Error during PING operation: Socket Error # 11001"),
                     QStringLiteral("Host not found")};
  QTest::newRow("a frame alone is not spoken")
      << QList<QStringList>{{QStringLiteral("----------"), QStringLiteral("a - b")}}
      << QStringList{QStringLiteral("a - b")};
}

void TAnnouncerTest::noticeCarriesLine() {
  QFETCH(QList<QStringList>, batches);
  QFETCH(QStringList, heard);

  TRunLogView log;
  Listen(log, kLong);
  for (const QStringList &batch : batches)
    log.AppendLines(batch);
  QTRY_COMPARE(log.Announcer()->Waiting(), 0);
  QCOMPARE(HeardAll(*log.Announcer()), heard);
}

// How long a notice keeps its line, how many lines -> how many notices,
// and whether the first line is still there when the last has come.
void TAnnouncerTest::lineNotYetReadKeepsItsText_data() {
  QTest::addColumn<int>("keepMs");
  QTest::addColumn<int>("lines");
  QTest::addColumn<int>("notices");

  QTest::newRow("kept: a notice per line, each still with its own") << kLong << 40 << 40;
  QTest::newRow("read long ago: one notice serves every line") << 0 << 40 << 1;
}

void TAnnouncerTest::lineNotYetReadKeepsItsText() {
  QFETCH(int, keepMs);
  QFETCH(int, lines);
  QFETCH(int, notices);

  TRunLogView log;
  Listen(log, keepMs);
  QStringList said;
  for (int k = 1; k <= lines; ++k) {
    said << QStringLiteral("Reply #%1: RTT = 5000ms  Bytes = 32  From = 0.0.0.0 (No Response)").arg(k);
    log.AppendLines({said.last()});
    // Each line is announced before the next comes, as on a quiet machine.
    QTRY_COMPARE(log.Announcer()->Waiting(), 0);
    QCOMPARE(Heard(log.Announcer()->Notices().last()), said.last());
  }
  QCOMPARE(log.Announcer()->Notices().size(), notices);
  if (notices == lines)
    QCOMPARE(HeardAll(*log.Announcer()), said);
}

void TAnnouncerTest::nextLineWaitsUntilPresented() {
  // The screen reader has not yet presented the first line: the second
  // waits (it would only wait in the screen reader's queue), and goes once
  // the first has been presented.
  TRunLogView log;
  log.Announcer()->SetListening([] { return true; });
  log.Announcer()->SetTiming(0, kLong, kLong);
  log.AppendLines({QStringLiteral("Reply #1"), QStringLiteral("Reply #2")});
  QTRY_COMPARE(log.Announcer()->Notices().size(), 1);
  QTest::qWait(50);
  QCOMPARE(log.Announcer()->Waiting(), 1);
  QCOMPARE(Heard(log.Announcer()->Notices().first()), QStringLiteral("Reply #1"));
  QTRY_COMPARE(log.Announcer()->Waiting(), 0);
  QCOMPARE(HeardAll(*log.Announcer()), (QStringList{QStringLiteral("Reply #1"), QStringLiteral("Reply #2")}));
}

void TAnnouncerTest::nothingWithoutListener() {
  TRunLogView log;
  log.Announcer()->SetListening([] { return false; });
  log.Announcer()->SetTiming(0, 0, kLong);
  log.AppendLines({QStringLiteral("---------- Beginning Ping for 127.0.0.1  ----------")});
  QCOMPARE(log.Announcer()->Waiting(), 0);
  QTest::qWait(20);
  QVERIFY(log.Announcer()->Notices().isEmpty());
  // Without a listener every line is in the text box at once.
  QCOMPARE(log.toPlainText(), QStringLiteral("---------- Beginning Ping for 127.0.0.1  ----------"));
}

void TAnnouncerTest::quickLinesAllInTheLog() {
  // With a listener, lines that follow one another quickly go into the text
  // box together, a moment later; the log's lines hold them all at once.
  TRunLogView log;
  Listen(log, kLong);
  QStringList said;
  for (int k = 1; k <= 10; ++k) {
    said << QStringLiteral("Reply #%1").arg(k);
    log.AppendLines({said.last()});
    QCOMPARE(log.Lines(), said);
  }
  QVERIFY(!log.IsEmpty());
  QTRY_COMPARE(log.toPlainText().split(QLatin1Char('\n')), said);
  log.Clear();
  QVERIFY(log.IsEmpty());
  QCOMPARE(log.Lines(), QStringList());
}

QTEST_MAIN(TAnnouncerTest)
#include "AnnouncerTest.moc"
