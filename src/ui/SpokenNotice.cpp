#include "ui/SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleEvent>

TSpokenNotice::TSpokenNotice(QWidget *parent) : QWidget(parent) {
  setGeometry(0, 0, 0, 0);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void TSpokenNotice::Announce(const QString &text) {
  // The name first, so that the screen reader, which asks for it as the
  // event arrives, gets this line.
  if (accessibleName() != text)
    setAccessibleName(text);
  FAnnounced.start();
  QAccessibleEvent appeared(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&appeared);
}
