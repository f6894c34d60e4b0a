// Linked into the start-up programs: reports when the first main window
// has been drawn and how much memory the program holds once idle after
// that, then ends the process. It hooks in as the application object is
// made, so the program's own entry runs unchanged.

#include "ResidentMemory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// How long the program is left alone before its memory is read.
constexpr int kIdleMs = 500;

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool IsMainWindow(QObject *watched) {
  if (qobject_cast<QMainWindow *>(watched))
    return true;
  auto *window = qobject_cast<QWindow *>(watched);
  if (!window || !window->isExposed())
    return false;
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() == window && qobject_cast<QMainWindow *>(widget))
      return true;
  }
  return false;
}

class TFirstShowProbe : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    const bool drawn = event->type() == QEvent::Expose || event->type() == QEvent::Paint;
    if (!FSeen && drawn && IsMainWindow(watched)) {
      FSeen = true;
      // The window is drawn and flushed within the handling of this event;
      // a zero timer fires once that is over.
      QTimer::singleShot(0, this, [this] {
        const long long shown = MonotonicNs();
        QTimer::singleShot(kIdleMs, this, [shown] {
          std::printf("first-shown-ns %lld\nidle-rss-kib %lld\n", shown,
                      static_cast<long long>(ZdrBench::ResidentKib()));
          std::fflush(stdout);
          _exit(0);
        });
      });
    }
    return false;
  }

private:
  bool FSeen = false;
};

void InstallProbe() { qApp->installEventFilter(new TFirstShowProbe(qApp)); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
