#include "ui/ZdrPumpingWait.h"

#include "sockets/IdBlockingCall.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <exception>
#include <thread>
#include <utility>

void ZdrPumpingWait(const std::function<void()> &call)
{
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
  // The call may have returned before the loop starts: the queued quit
  // still ends it. The application's quit ends every nested loop too; the
  // call is waited for all the same, as it writes into the caller's frame.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  if (error)
    std::rethrow_exception(error);
}

TZdrPumpingWaits::TZdrPumpingWaits() : FPrevious(IdSetBlockingRunner(&ZdrPumpingWait)) {}

TZdrPumpingWaits::~TZdrPumpingWaits()
{
  IdSetBlockingRunner(std::move(FPrevious));
}
