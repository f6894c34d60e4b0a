#include "ui/ZdrButton.h"

#include "ui/ZdrFocusStyle.h"

#include <QPushButton>
#include <QRect>
#include <QString>

QPushButton *ZdrMakeButton(QWidget *parent, const char *name, const QString &caption, const QRect &place) {
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  ZdrShowButtonFocus(button);
  return button;
}
