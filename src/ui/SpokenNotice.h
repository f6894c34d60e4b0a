#pragma once

#include <QWidget>

// A notice to the screen reader: an empty widget, a notification on the
// accessibility bus, that is shown and hidden again at once, on which the
// screen reader reads its name out.
class TSpokenNotice : public QWidget {
  Q_OBJECT
public:
  explicit TSpokenNotice(QWidget *parent);
};
