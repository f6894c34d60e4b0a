// A datagram too short to hold an ICMP header, through the real main window.
// The kernel never hands a raw socket such a thing, so the simulated network
// delivers it while the run waits: it is passed over, and the answer that
// follows it is taken as if it had not come.

#include "GuiHarness.h"

using namespace ZdrGuiTest;

namespace {

// An IPv4 header with optionBytes of options, and icmpBytes bytes behind it.
QByteArray Truncated(int optionBytes, int icmpBytes) {
  return IdIcmpBuilders::IpHeader(IdParseDottedQuad("192.0.2.7").value(), IdParseDottedQuad("10.0.0.1").value(), 60,
                                  icmpBytes, optionBytes) +
         QByteArray(icmpBytes, '\0');
}

} // namespace

class TShortDatagramTest : public QObject {
  Q_OBJECT

private slots:
  void shortDatagram_data();
  void shortDatagram();
};

void TShortDatagramTest::shortDatagram_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QByteArray>("datagram");
  QTest::addColumn<QStringList>("log");
  QTest::addColumn<int>("echoes");

  const QString reply = Reply(1, 10, "192.0.2.7", "example.test");
  const QStringList ping{"---------- Beginning Ping for example.test [192.0.2.7] ----------",
                         reply,
                         Reply(2, 10, "192.0.2.7", "example.test"),
                         Reply(3, 10, "192.0.2.7", "example.test"),
                         Reply(4, 10, "192.0.2.7", "example.test"),
                         "",
                         "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                         "Approximate Round Trip Times (in milliseconds): Min = 10ms, Max = 10ms, Avg = 10ms",
                         "---------- End of Ping for example.test ----------",
                         ""};
  // 24 bytes: a 20-byte header and half an ICMP header.
  QTest::newRow("ping, 4 bytes behind the header") << "btnPing" << Truncated(0, 4) << ping << 4;
  // The header length comes from the datagram: 60 bytes of header, 67 in all.
  QTest::newRow("trace, 7 bytes behind a header with options")
      << "btnTraceRoute" << Truncated(40, 7)
      << QStringList{"---------- Beginning Trace Route for example.test [192.0.2.7] ----------", reply,
                     "---------- End of Trace Route for example.test ----------", ""}
      << 1;
  // Only the IP header: nothing of the ICMP message at all.
  QTest::newRow("ping, the header alone") << "btnPing" << Truncated(0, 0) << ping << 4;
}

void TShortDatagramTest::shortDatagram() {
  QFETCH(QString, button);
  QFETCH(QByteArray, datagram);
  QFETCH(QStringList, log);
  QFETCH(int, echoes);

  TWindowHarness h;
  QVERIFY(h.Show());
  h.Net.AddHost("example.test", "192.0.2.7");
  h.Net.AddReverse("192.0.2.7", "example.test");
  h.Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 10});
  h.Script({{datagram, 3}});
  h.Run(button.toLatin1().constData(), "example.test");

  QVERIFY(SameLog(h.Log(), log));
  QCOMPARE(h.EchoesSent(), echoes);
  QCOMPARE(h.Net.DatagramsReceived(), echoes + 1);
  QVERIFY(h.Button("btnPing")->isEnabled());
  QVERIFY(h.Button("btnTraceRoute")->isEnabled());
  QVERIFY(!h.Button("btnCancel")->isVisible());
  QVERIFY(h.Address()->isEnabled());
}

QTEST_MAIN(TShortDatagramTest)
#include "ShortDatagramTest.moc"
