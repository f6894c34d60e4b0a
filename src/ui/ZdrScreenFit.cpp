#include "ui/ZdrScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// How often and how long a window just shown is looked at until its frame
// is known (a busy desktop may take seconds; a platform without frames
// never tells), and after that while the window manager settles.
constexpr int kFrameLookMs = 50;
constexpr int kFrameLooks = 200;
constexpr int kSettleLooks = 10;

// The window manager's frame around the window as far as it is known:
// none before the window is first shown on most platforms, and none while
// the frame is still being made, when the margins can come out negative.
QMargins KnownFrame(const QWidget *window) {
  const QWindow *handle = window->windowHandle();
  const QMargins frame = handle ? handle->frameMargins() : QMargins();
  if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
    return QMargins();
  return frame;
}

} // namespace

TZdrScreenFit::TZdrScreenFit(QWidget *window, const QSize &full, const QSize &smallest, TLayOut layOut)
    : QObject(window), FWindow(window), FFull(full), FSmallest(smallest), FLayOut(std::move(layOut)) {
  FFrameWait.setInterval(kFrameLookMs);
  connect(&FFrameWait, &QTimer::timeout, this, &TZdrScreenFit::PlaceWithFrame);
  window->installEventFilter(this);
}

TZdrScreenFit::TZdrScreenFit(QWidget *window) : TZdrScreenFit(window, window->size(), window->size(), {}) {}

void TZdrScreenFit::Place(bool centre) {
  QWindow *handle = FWindow->windowHandle();
  QScreen *screen = handle && handle->screen() ? handle->screen() : FWindow->screen();
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = KnownFrame(FWindow);

  if (FLayOut) {
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    const QSize size = FFull.boundedTo(room).expandedTo(FSmallest);
    if (size != FWindow->size())
      FLayOut(size);
  }

  // From the window's own place and the frame as the platform knows it
  // now: the widget's idea of its frame can lag behind.
  QRect outer = FWindow->geometry().marginsAdded(frame);
  if (centre)
    outer.moveCenter(area.center());
  else if (area.contains(outer))
    return;
  // Wholly on the area; a window larger than the area keeps its top left
  // corner, with the title bar, on it.
  outer.moveTo(std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
               std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  FWindow->setGeometry(outer.marginsRemoved(frame));
}

bool TZdrScreenFit::eventFilter(QObject *watched, QEvent *event) {
  if (watched == FWindow && !FPlacedWithFrame) {
    // Once more when the window manager has put its frame around the
    // window. Nothing tells when that is: a window moved before it was
    // made is moved into the frame, others are not. So look as the window
    // moves, and for a while after it is shown.
    if (event->type() == QEvent::Show) {
      FFrameLooks = 0;
      FFrameWait.start();
    } else if (event->type() == QEvent::Move && FWindow->isVisible()) {
      PlaceWithFrame();
    }
  }
  return QObject::eventFilter(watched, event);
}

void TZdrScreenFit::PlaceWithFrame() {
  if (!KnownFrame(FWindow).isNull() && FWindow->isVisible()) {
    // A window manager still busy with its first placement may put the
    // window back where it was asked for before: a few more looks while
    // it settles.
    if (!FPlacedWithFrame)
      FSettleLooks = 0;
    FPlacedWithFrame = true;
    Place(false);
  }
  if (FPlacedWithFrame ? ++FSettleLooks >= kSettleLooks : ++FFrameLooks >= kFrameLooks)
    FFrameWait.stop();
}
