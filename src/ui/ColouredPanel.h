#pragma once

#include <QColor>
#include <QFrame>

// A panel with a one-pixel raised bevel, filled with its own colour. The
// colour is painted rather than put into the palette so that the controls
// on the panel keep the ordinary look.
class TColouredPanel : public QFrame {
  Q_OBJECT
public:
  TColouredPanel(QWidget *parent, const QColor &colour);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor FColour;
};
