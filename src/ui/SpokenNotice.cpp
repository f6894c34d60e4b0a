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
  const bool reused = FAnnounced.isValid();
  FText = text;
  FPresented = false;
  FAnnounced.start();
  // A screen reader keeps the name it was once told; a notice used before
  // tells it the new one. A new notice's name is asked for as its first
  // event arrives.
  if (reused) {
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
  QAccessibleEvent appeared(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&appeared);
}

void TSpokenNotice::MarkPresented() {
  if (FPresented || !FAnnounced.isValid())
    return;
  FPresented = true;
  if (OnPresented)
    OnPresented(this);
}

TSpokenNoticeAccessible::TSpokenNoticeAccessible(TSpokenNotice *notice)
    : QAccessibleWidget(notice, QAccessible::Notification) {}

QString TSpokenNoticeAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name)
    return Notice()->Text();
  return QAccessibleWidget::text(kind);
}

int TSpokenNoticeAccessible::childCount() const {
  Notice()->MarkPresented();
  return 0;
}
