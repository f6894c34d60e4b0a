#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>

#include <functional>

class QEvent;
class QWidget;

// Keeps a top-level window of fixed size within the available area of its
// screen, as every window of the program needs on a small screen or at a
// large display scale. Where that area cannot hold the window with its
// frame, the window shrinks into it, down to a smallest size, and its own
// layout function lays its contents out again; then the window is moved
// wholly onto the area where it is not. Where the area holds the whole
// window nothing changes.
//
// The window manager's frame is known only some time after the window is
// first shown, so the fitting is done again then, and for a moment after
// while the window manager settles; where the user moves the window later
// is the user's choice.
class TZdrScreenFit : public QObject {
public:
  // Gets the window's new size, its frame not counted, and lays the
  // window's contents out for it.
  using TLayOut = std::function<void(const QSize &size)>;

  // A window that can shrink from `full` down to `smallest`.
  TZdrScreenFit(QWidget *window, const QSize &full, const QSize &smallest, TLayOut layOut);
  // A window that keeps its size and is only placed.
  explicit TZdrScreenFit(QWidget *window);

  // Fits the window's size to its screen and places it: centred on the
  // available area where `centre` is set, and in any case wholly on it as
  // far as the window's smallest size allows.
  void Place(bool centre);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void PlaceWithFrame();

  QWidget *FWindow;
  QSize FFull;
  QSize FSmallest;
  TLayOut FLayOut;
  bool FPlacedWithFrame = false;
  QTimer FFrameWait; // looks for the frame after the first showing
  int FFrameLooks = 0;
  int FSettleLooks = 0;
};
