#include "ui/ColouredPanel.h"

#include <QPaintEvent>
#include <QPainter>

TColouredPanel::TColouredPanel(QWidget *parent, const QColor &colour) : QFrame(parent), FColour(colour) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

void TColouredPanel::paintEvent(QPaintEvent *event) {
  // Mostly a control on the panel repaints, inside the panel and away from
  // its bevel: just that is filled, and the bevel drawn only where the
  // repainted area reaches the edge.
  QPainter painter(this);
  for (const QRect &part : event->region())
    painter.fillRect(part, FColour);
  if (!event->region().subtracted(contentsRect()).isEmpty())
    drawFrame(&painter);
}
