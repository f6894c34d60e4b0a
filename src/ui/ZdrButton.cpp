#include "ui/ZdrButton.h"

#include "ui/ZdrFocusStyle.h"

#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace {

// Where the caption is drawn: inside the focus rectangle, clear of its
// dotted line by a pixel.
int CaptionRoom(const QPushButton *button) { return button->width() - 2 * (ZdrFocusInset + 2); }

} // namespace

QString ZdrCaptionWithoutMnemonic(const QString &caption) {
  // "&Ping" reads "Ping"; a mnemonic in parentheses after the words, as
  // Chinese and Japanese write it ("Ping(&P)"), goes with its parentheses.
  static const QRegularExpression appended(QStringLiteral("\\s*\\(&[^&)]\\)$"));
  QString plain = caption;
  plain.remove(appended);
  plain.replace(QLatin1String("&&"), QLatin1String("\x01"));
  plain.remove(QLatin1Char('&'));
  plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return plain;
}

int ZdrCaptionOverflow(const QPushButton *button) {
  const int needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
  return std::max(0, needed - CaptionRoom(button));
}

QPushButton *ZdrMakeButton(QWidget *parent, const char *name, const QString &caption, const QRect &place) {
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setAccessibleName(ZdrCaptionWithoutMnemonic(caption));
  ZdrShowButtonFocus(button);
  // A caption longer than the button, as a translation may be, widens it
  // evenly on both sides, so that it keeps its centre in the layout.
  if (const int overflow = ZdrCaptionOverflow(button); overflow > 0)
    button->setGeometry(place.adjusted(-(overflow + 1) / 2, 0, overflow - (overflow + 1) / 2, 0));
  return button;
}
