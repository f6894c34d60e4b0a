#pragma once

#include <QFrame>

// A bevelled panel of the About window: a one-pixel bevel, raised or
// sunken, around controls of the window's own colour. A class of its own
// so that it is a panel, not a frame, on the accessibility bus.
class TBevelPanel : public QFrame {
  Q_OBJECT
public:
  TBevelPanel(QWidget *parent, QFrame::Shadow shadow);
};
