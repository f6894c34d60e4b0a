// The waits of the socket services as the window runs them: on a worker
// thread, with the window's thread serving its events meanwhile, and with
// the call's result and error brought back to the caller.

#include "sockets/IdBlockingCall.h"
#include "sockets/IdException.h"
#include "ui/ZdrPumpingWait.h"

#include <QApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <thread>

class PumpingWaitTest : public QObject {
  Q_OBJECT

private slots:
  void withoutRunnerTheCallIsDirect();
  void timersAndPaintingRunWhileTheCallWaits();
  void errorsReachTheCaller();
  void aQuickCallReturnsAtOnce();
  void inputWaitsForThePassAfterTheWait_data();
  void inputWaitsForThePassAfterTheWait();
  void runnersNest();
};

void PumpingWaitTest::withoutRunnerTheCallIsDirect() {
  std::thread::id ranOn;
  IdRunBlocking([&] { ranOn = std::this_thread::get_id(); });
  QCOMPARE(ranOn, std::this_thread::get_id());
}

void PumpingWaitTest::timersAndPaintingRunWhileTheCallWaits() {
  const TZdrPumpingWaits pumping;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  std::thread::id ranOn;
  // The call stands for a poll that waits 300 ms for an answer.
  IdRunBlocking([&] {
    ranOn = std::this_thread::get_id();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  });
  QVERIFY(ranOn != std::this_thread::get_id());
  // Some 30 ticks fit in the wait; a loaded machine may drop some.
  QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
}

void PumpingWaitTest::errorsReachTheCaller() {
  const TZdrPumpingWaits pumping;
  try {
    IdRunBlocking([] { throw EIdException(QStringLiteral("Host not found")); });
    QFAIL("no exception");
  } catch (const EIdException &error) {
    QCOMPARE(error.Message(), QStringLiteral("Host not found"));
  }
}

void PumpingWaitTest::aQuickCallReturnsAtOnce() {
  const TZdrPumpingWaits pumping;
  int result = 0;
  for (int k = 0; k < 200; ++k)
    IdRunBlocking([&] { ++result; });
  QCOMPARE(result, 200);
}

namespace {

// Counts the events of one type that reach it.
class TInputCountingWindow : public QWindow {
public:
  explicit TInputCountingWindow(QEvent::Type type) : FType(type) {}
  int Received = 0;

protected:
  bool event(QEvent *event) override {
    if (event->type() == FType)
      ++Received;
    return QWindow::event(event);
  }

private:
  QEvent::Type FType;
};

} // namespace

void PumpingWaitTest::inputWaitsForThePassAfterTheWait_data() {
  QTest::addColumn<int>("type");
  QTest::newRow("key press") << int{QEvent::KeyPress};
  QTest::newRow("mouse button press") << int{QEvent::MouseButtonPress};
  QTest::newRow("mouse button release") << int{QEvent::MouseButtonRelease};
}

// Input that reaches a window during the wait is held back, and the window
// gets it at the next pass through the events after the wait; what is not
// input (the timer) runs during the wait.
void PumpingWaitTest::inputWaitsForThePassAfterTheWait() {
  QFETCH(int, type);
  const auto eventType = static_cast<QEvent::Type>(type);
  TInputCountingWindow window(eventType);
  const TZdrPumpingWaits pumping;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  // A keyboard and a mouse of the test's own: Qt's default ones, made on
  // first use on a platform that announces none, are never freed.
  const QInputDevice keyboard(QStringLiteral("test keyboard"), 1, QInputDevice::DeviceType::Keyboard);
  const QPointingDevice mouse(QStringLiteral("test mouse"), 2, QInputDevice::DeviceType::Mouse,
                              QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3);
  IdRunBlocking([&] {
    QEvent *input = nullptr;
    if (eventType == QEvent::KeyPress)
      input = new QKeyEvent(eventType, Qt::Key_Return, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keyboard);
    else
      input = new QMouseEvent(eventType, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                              eventType == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier,
                              &mouse);
    QCoreApplication::postEvent(&window, input);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  });
  QVERIFY(ticks > 0);
  QCOMPARE(window.Received, 0);
  QCoreApplication::processEvents();
  QCOMPARE(window.Received, 1);
}

void PumpingWaitTest::runnersNest() {
  {
    const TZdrPumpingWaits outer;
    { const TZdrPumpingWaits inner; }
    std::thread::id ranOn;
    IdRunBlocking([&] { ranOn = std::this_thread::get_id(); });
    QVERIFY(ranOn != std::this_thread::get_id());
  }
  std::thread::id ranOn;
  IdRunBlocking([&] { ranOn = std::this_thread::get_id(); });
  QCOMPARE(ranOn, std::this_thread::get_id());
}

QTEST_MAIN(PumpingWaitTest)
#include "PumpingWaitTest.moc"
