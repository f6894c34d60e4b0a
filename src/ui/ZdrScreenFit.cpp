#include "ui/ZdrScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

TZdrScreenFit::TZdrScreenFit(QWidget *window, const QSize &full, const QSize &smallest, TLayOut layOut)
    : QObject(window), FWindow(window), FFull(full), FSmallest(smallest), FLayOut(std::move(layOut)) {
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
  // The window manager's frame, once it is known: none before the window
  // is first shown on most platforms.
  const QMargins frame = handle ? handle->frameMargins() : QMargins();

  if (FLayOut) {
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    const QSize size = FFull.boundedTo(room).expandedTo(FSmallest);
    if (size != FWindow->size())
      FLayOut(size);
  }

  // A window's position is that of its frame.
  QRect outer(FWindow->pos(), FWindow->size().grownBy(frame));
  if (centre)
    outer.moveCenter(area.center());
  else if (area.contains(outer))
    return;
  // Wholly on the area; a window larger than the area keeps its top left
  // corner, with the title bar, on it.
  const int left = std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
  const int top = std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
  FWindow->move(left, top);
}

bool TZdrScreenFit::eventFilter(QObject *watched, QEvent *event) {
  if (watched == FWindow && !FPlacedWithFrame) {
    // Once more when the window manager has put its frame around the
    // window: at the latest when it moves the window into the frame, else
    // as soon as the events of the showing are done.
    if (event->type() == QEvent::Show)
      QTimer::singleShot(0, this, &TZdrScreenFit::PlaceWithFrame);
    else if (event->type() == QEvent::Move && FWindow->isVisible())
      PlaceWithFrame();
  }
  return QObject::eventFilter(watched, event);
}

void TZdrScreenFit::PlaceWithFrame() {
  QWindow *handle = FWindow->windowHandle();
  if (FPlacedWithFrame || !handle || handle->frameMargins().isNull())
    return;
  FPlacedWithFrame = true;
  Place(false);
}
