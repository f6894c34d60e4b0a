// IPv6 run logs through the real main window on the simulated network:
// the same lines as for IPv4, with the IPv6 text where the dotted address
// stands, and broken IPv6 texts ending as any unknown name does.

#include "GuiHarness.h"

using namespace ZdrGuiTest;

using TSetup = std::function<void(TWindowHarness &)>;
Q_DECLARE_METATYPE(TSetup)

namespace {

// The compressed form. The expected logs show it wherever the program writes the resolved address.
const QString kDst = QStringLiteral("2001:db8:3::2");

// dst.lab6.test behind r1 - r2 (silent) - r3, and a quiet host.
void Lab(TWindowHarness &h) {
  // The number given with each hop and destination below appears as that reply's RTT in the
  // expected logs, for example 4 for dst.lab6.test.
  h.Net.AddHost("dst.lab6.test", kDst);
  h.Net.AddReverse(kDst, "dst.lab6.test");
  h.Net.AddReverse("2001:db8::2", "r1.lab6.test");
  h.Net.AddReverse("2001:db8:2::2", "r3.lab6.test");
  // The quiet host has a name but no route, so every echo it is sent goes unanswered.
  h.Net.AddHost("quiet.lab6.test", "2001:db8:4::2");
  // r2 is Silent, so in a trace its hop shows "No Response" with 5000ms, and the hops after it
  // still answer.
  const std::vector<TIdSimNetwork::THop> routers{{"2001:db8::2", TIdSimNetwork::TimeExceeded, 1},
                                                 {"2001:db8:1::2", TIdSimNetwork::Silent, 2},
                                                 {"2001:db8:2::2", TIdSimNetwork::TimeExceeded, 3}};
  h.Net.AddRoute(kDst, routers, {TIdSimNetwork::EchoReply, 4});
  // Same path as kDst, but with no reverse entry, so its replies carry "**Host Name Not Found**"
  // and RTT 5.
  h.Net.AddRoute("2001:db8:3::3", routers, {TIdSimNetwork::EchoReply, 5});
  // r1 has no route for 2001:db8:ff::1: every echo meets it and its unreachable.
  h.Net.AddRoute("2001:db8:ff::1",
                 std::vector<TIdSimNetwork::THop>(100, {"2001:db8::2", TIdSimNetwork::Unreachable, 1}),
                 {TIdSimNetwork::Unreachable, 1});
}

QStringList PingLog(const QString &typed, const QString &bracket, const QString &from, const QString &name,
                    std::uint32_t rtt) {
  QStringList lines{QStringLiteral("---------- Beginning Ping for %1 %2 ----------").arg(typed, bracket)};
  for (int k = 1; k <= 4; ++k)
    lines << Reply(k, rtt, from, name);
  lines << QString();
  if (from == QLatin1String("0.0.0.0"))
    lines << QStringLiteral("Packets: Sent = 4, Received = 0, Lost = 4 (100% loss)");
  else
    lines << QStringLiteral("Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)")
          << QStringLiteral("Approximate Round Trip Times (in milliseconds): Min = %1ms, Max = %1ms, Avg = %1ms")
                 .arg(rtt);
  lines << QStringLiteral("---------- End of Ping for %1 ----------").arg(typed) << QString();
  return lines;
}

// Five lines for a text that resolves to nothing: header, error 11001, "Host not found.", the end
// line and a blank.
QStringList NotFound(const QString &title, const QString &operation, const QString &typed) {
  return {QStringLiteral("---------- Beginning %1 for %2  ----------").arg(title, typed),
          QStringLiteral("Socket Error during %1 operation: Socket Error # 11001").arg(operation),
          QStringLiteral("Host not found."), QStringLiteral("---------- %1 Ended Due to Errors ----------").arg(title),
          QString()};
}

} // namespace

class TIpv6WindowTest : public QObject {
  Q_OBJECT

private slots:
  void runs_data();
  void runs();
  void brokenTexts_data();
  void brokenTexts();
};

void TIpv6WindowTest::runs_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("address");
  QTest::addColumn<QStringList>("expected");

  // Typed text equal to the resolved form gets no bracket.
  QTest::newRow("literal, compressed") << "btnPing" << kDst << PingLog(kDst, "", kDst, "dst.lab6.test", 4);
  // The full upper-case form is printed as typed, followed by its compressed lower-case form in
  // brackets.
  QTest::newRow("literal, in full upper case")
      << "btnPing"
      << "2001:0DB8:0003:0000:0000:0000:0000:0002"
      << PingLog("2001:0DB8:0003:0000:0000:0000:0000:0002", "[2001:db8:3::2]", kDst, "dst.lab6.test", 4);
  QTest::newRow("name with only an IPv6 address")
      << "btnPing"
      << "dst.lab6.test" << PingLog("dst.lab6.test", "[2001:db8:3::2]", kDst, "dst.lab6.test", 4);
  QTest::newRow("address without a name")
      << "btnPing"
      << "2001:db8:3::3" << PingLog("2001:db8:3::3", "", "2001:db8:3::3", "**Host Name Not Found**", 5);
  QTest::newRow("quiet host") << "btnPing"
                              << "quiet.lab6.test"
                              << PingLog("quiet.lab6.test", "[2001:db8:4::2]", "0.0.0.0", "No Response", 5000);
  // Hop 2 times out at 5000ms, yet the trace goes on and ends when hop 4 reaches the destination.
  QTest::newRow("trace through a silent router")
      << "btnTraceRoute"
      << "dst.lab6.test"
      << QStringList{"---------- Beginning Trace Route for dst.lab6.test [2001:db8:3::2] ----------",
                     Reply(1, 1, "2001:db8::2", "r1.lab6.test"),
                     Reply(2, 5000, "0.0.0.0", "No Response"),
                     Reply(3, 3, "2001:db8:2::2", "r3.lab6.test"),
                     Reply(4, 4, kDst, "dst.lab6.test"),
                     "---------- End of Trace Route for dst.lab6.test ----------",
                     ""};
  // All hundred hops answer from r1, and the trace ends with its normal end line rather than an
  // error.
  QStringList unroutable{"---------- Beginning Trace Route for 2001:db8:ff::1  ----------"};
  for (int k = 1; k <= 100; ++k)
    unroutable << Reply(k, 1, "2001:db8::2", "r1.lab6.test");
  unroutable << "---------- End of Trace Route for 2001:db8:ff::1 ----------"
             << "";
  QTest::newRow("trace to an address without a route") << "btnTraceRoute"
                                                       << "2001:db8:ff::1" << unroutable;
}

// A new harness for each row, so the sent packets and the log belong to this run alone.
void TIpv6WindowTest::runs() {
  QFETCH(QString, button);
  QFETCH(QString, address);
  QFETCH(QStringList, expected);
  TWindowHarness h;
  Lab(h);
  QVERIFY(h.Show());
  h.Run(button.toLatin1().constData(), address);
  QVERIFY(SameLog(h.Log(), expected));
  // 128 is the ICMPv6 Echo Request type, so each packet sent left as an IPv6 echo request.
  for (const auto &sent : h.Net.Sent())
    QCOMPARE(static_cast<std::uint8_t>(sent.Bytes[0]), std::uint8_t{128});
}

void TIpv6WindowTest::brokenTexts_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("resolved"); // empty: no address

  QTest::newRow(":::") << ":::"
                       << "";
  QTest::newRow("1::2::3") << "1::2::3"
                           << "";
  QTest::newRow("2001:db8::g") << "2001:db8::g"
                               << "";
  QTest::newRow("[::1]") << "[::1]"
                         << "";
  QTest::newRow("fe80::1%") << "fe80::1%"
                            << "";
  // A zone of 300 characters is rejected just as the empty zone above is.
  QTest::newRow("300-character zone") << QStringLiteral("fe80::1%") + QString(300, QLatin1Char('z')) << "";
  QTest::newRow("1.2.3.4::") << "1.2.3.4::"
                             << "";
  QTest::newRow("::1.2.3") << "::1.2.3"
                           << "";
  QTest::newRow("192.0.2.1:80") << "192.0.2.1:80"
                                << "";
  QTest::newRow("IPv4 tail") << "2001:db8::1.2.3.4"
                             << "2001:db8::102:304";
  QTest::newRow("IPv4-mapped") << "::FFFF:192.0.2.1"
                               << "::ffff:192.0.2.1";
  QTest::newRow("zone") << "FE80::1%eth0"
                        << "fe80::1%eth0";
}

void TIpv6WindowTest::brokenTexts() {
  QFETCH(QString, address);
  QFETCH(QString, resolved);
  // Each row runs both buttons. Four echoes marks a ping, and a hundred a trace.
  for (const auto &[button, title, operation, echoes] :
       {std::tuple{"btnPing", "Ping", "PING", 4}, std::tuple{"btnTraceRoute", "Trace Route", "Trace Route", 100}}) {
    // A fresh harness per button, so the packets sent by the ping do not mix with those of the
    // trace.
    TWindowHarness h;
    QVERIFY(h.Show());
    h.Run(button, address);
    if (resolved.isEmpty()) {
      QVERIFY(SameLog(h.Log(), NotFound(title, operation, address)));
      continue;
    }
    // Nothing answers: every echo times out, and the run ends as usual.
    QStringList expected;
    // No host answers, so a ping logs four timeouts and ends with total loss.
    if (echoes == 4) {
      expected = PingLog(address, '[' + resolved + ']', "0.0.0.0", "No Response", 5000);
    } else {
      expected << QStringLiteral("---------- Beginning Trace Route for %1 [%2] ----------").arg(address, resolved);
      for (int k = 1; k <= echoes; ++k)
        expected << Reply(k, 5000, "0.0.0.0", "No Response");
      expected << QStringLiteral("---------- End of Trace Route for %1 ----------").arg(address) << QString();
    }
    QVERIFY(SameLog(h.Log(), expected));
    // The first packet sent carries the resolved text, which shows that the program resolves the
    // address this way and does not only print it.
    QCOMPARE(h.Net.Sent().front().Address, resolved);
  }
}

QTEST_MAIN(TIpv6WindowTest)
#include "Ipv6WindowTest.moc"
