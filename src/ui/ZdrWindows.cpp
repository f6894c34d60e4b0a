/*
 * Shared helpers for the secondary windows: setup at creation, a presentation that fits and
 * centres only on the first showing, and Enter and Escape handling that a window chains from its
 * keyPressEvent, each helper returning whether it used the key.
 */
#include "ui/ZdrWindows.h"

#include "ui/ZdrFonts.h"
#include "ui/ZdrScreenFit.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

void ZdrPrepareSecondaryWindow(QWidget *window) {
  // Otherwise closing this window while it is the last one visible could end the program.
  window->setAttribute(Qt::WA_QuitOnClose, false);
  window->setFont(ZdrWindowFont(8));
  window->setBackgroundRole(QPalette::Button);
  window->setAutoFillBackground(true);
}

void ZdrPresentWindow(QWidget *window, TZdrScreenFit &fit, bool &shownBefore) {
  if (!shownBefore) {
    shownBefore = true;
    // Creating the native window first lets the frame count where the
    // platform knows it in advance.
    window->winId();
    fit.Place(true);
  }
  if (window->isMinimized())
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

bool ZdrPressDefaultButton(QKeyEvent *event, QPushButton *button) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Keypad keys carry KeypadModifier, so masking it out lets the keypad's Enter count as plain.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (!enter || !plain || !button->isVisible() || !button->isEnabled())
    return false;
  button->click();
  return true;
}

bool ZdrIsPlainEscape(const QKeyEvent *event) {
  return event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool ZdrCloseOnEscape(QKeyEvent *event, QWidget *window) {
  if (!ZdrIsPlainEscape(event))
    return false;
  window->close();
  return true;
}
