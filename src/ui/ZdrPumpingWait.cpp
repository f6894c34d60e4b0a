#include "ui/ZdrPumpingWait.h"

#include "sockets/IdBlockingCall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TouchCancel:
  case QEvent::TabletPress:
  case QEvent::TabletMove:
  case QEvent::TabletRelease:
  case QEvent::NativeGesture:
  case QEvent::ContextMenu:
  case QEvent::InputMethod:
    return true;
  default:
    return false;
  }
}

// Holds back the user's input for the length of a wait. Qt's own filter for
// that (QEventLoop::ExcludeUserInputEvents) also holds back the window
// manager's request to close a window, which must be served at once; so the
// wait runs every event, and this filter takes the input off as it reaches
// a window and posts it to that window again, in order, once the wait is
// over: it then reaches the window at the run's own pass between two
// echoes, as any input during a run does.
class TInputDeferral : public QObject {
public:
  TInputDeferral() { QCoreApplication::instance()->installEventFilter(this); }
  ~TInputDeferral() override {
    QCoreApplication::instance()->removeEventFilter(this);
    for (auto &[target, event] : FHeld)
      if (target)
        QCoreApplication::postEvent(target, event.release());
  }
  TInputDeferral(const TInputDeferral &) = delete;
  TInputDeferral &operator=(const TInputDeferral &) = delete;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (!watched->isWindowType() || !IsUserInput(event->type()))
      return false;
    FHeld.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
    return true;
  }

private:
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> FHeld;
};

} // namespace

void ZdrPumpingWait(const std::function<void()> &call) {
  QCoreApplication *application = QCoreApplication::instance();
  if (!application || QThread::currentThread() != application->thread()) {
    call();
    return;
  }

  QEventLoop loop;
  std::exception_ptr error;
  std::thread worker([&] {
    try {
      call();
    } catch (...) {
      error = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  {
    const TInputDeferral deferral;
    // The call may have returned before the loop starts: the queued quit
    // still ends it. The application's quit ends every nested loop too;
    // the call is waited for all the same, as it writes into the caller's
    // frame.
    loop.exec();
  }
  worker.join();
  if (error)
    std::rethrow_exception(error);
}

TZdrPumpingWaits::TZdrPumpingWaits() : FPrevious(IdSetBlockingRunner(&ZdrPumpingWait)) {}

TZdrPumpingWaits::~TZdrPumpingWaits() { IdSetBlockingRunner(std::move(FPrevious)); }
