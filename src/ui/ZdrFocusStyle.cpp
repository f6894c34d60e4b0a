/*
 * Adds a dotted focus rectangle to push buttons through one shared proxy style: the base style
 * paints the control first, and only a focused push button then gets a one-pixel dotted line in
 * its text colour, inset by ZdrFocusInset.
 */
#include "ui/ZdrFocusStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>

namespace {

class TZdrFocusStyle : public QProxyStyle {
public:
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus))
      return;
    painter->save();
    QPen pen(option->palette.color(QPalette::ButtonText), 0, Qt::DotLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Right and bottom shrink one pixel more because a cosmetic-pen drawRect covers width plus one
    // pixels: a 75x23 button gives a 66x14 rect at (4,4), outlined four pixels from every edge.
    painter->drawRect(option->rect.adjusted(ZdrFocusInset, ZdrFocusInset, -ZdrFocusInset - 1, -ZdrFocusInset - 1));
    painter->restore();
  }
};

QStyle *FocusStyle() {
  // One for the whole program, made on first use, going with the
  // application.
  static QStyle *const style = [] {
    auto *made = new TZdrFocusStyle;
    made->setParent(qApp);
    return made;
  }();
  return style;
}

} // namespace

void ZdrShowButtonFocus(QPushButton *button) { button->setStyle(FocusStyle()); }
