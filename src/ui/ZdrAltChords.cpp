#include "ui/ZdrAltChords.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// An Alt key event not back within this time, in milliseconds, will not
// come back (the screen reader kept it, or the bridge could not ask).
constexpr int kBackWithinMs = 3000;

bool IsAltKey(int key) { return key == Qt::Key_Alt || key == Qt::Key_AltGr; }

bool IsModifierKey(int key) {
  switch (key) {
  case Qt::Key_Shift:
  case Qt::Key_Control:
  case Qt::Key_Meta:
  case Qt::Key_Alt:
  case Qt::Key_AltGr:
  case Qt::Key_Super_L:
  case Qt::Key_Super_R:
  case Qt::Key_Hyper_L:
  case Qt::Key_Hyper_R:
  case Qt::Key_CapsLock:
  case Qt::Key_NumLock:
    return true;
  default:
    return false;
  }
}

} // namespace

TZdrAltChords::TZdrAltChords(QObject *parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

bool TZdrAltChords::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
    return false;
  const auto *key = static_cast<const QKeyEvent *>(event);

  if (type == QEvent::ShortcutOverride) {
    if (!event->spontaneous())
      return false;
    // Every key is matched against the shortcuts before it is delivered:
    // to the front now, ahead of the bridge, which may have put its filter
    // in front of this one since.
    QCoreApplication::instance()->installEventFilter(this);
    if (!IsModifierKey(key->key()) && (key->modifiers() & Qt::AltModifier)) {
      // A chord: the Alt press still away, and the release to come, are
      // its own.
      for (TAltKey &away : FAway)
        away.OfChord = true;
      FChordHeld = true;
    }
    return false;
  }

  // Keys reach the window first; the bridge takes them off there.
  if (!watched->isWindowType() || !IsAltKey(key->key()))
    return false;
  if (event->spontaneous()) {
    while (!FAway.isEmpty() && FAway.first().Since.elapsed() > kBackWithinMs)
      FAway.removeFirst();
    if (QAccessible::isActive()) {
      TAltKey away{type, type == QEvent::KeyRelease && FChordHeld, {}};
      away.Since.start();
      FAway.append(away);
    }
    if (type == QEvent::KeyRelease)
      FChordHeld = false;
    return false;
  }
  // Back from the bridge, in order.
  if (FAway.isEmpty() || FAway.first().Type != type)
    return false;
  return FAway.takeFirst().OfChord;
}
