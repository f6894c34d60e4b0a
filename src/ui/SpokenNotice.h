#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

// A notice to the screen reader: an empty widget that stays hidden, a
// notification on the accessibility bus, whose name the screen reader reads
// out when it is told that the notice has appeared. The widget itself never
// shows: being shown and hidden again would cost the screen reader two
// events, and nothing on the screen needs it.
class TSpokenNotice : public QWidget {
  Q_OBJECT
public:
  explicit TSpokenNotice(QWidget *parent);

  // Gives the notice its line and has the screen reader read it.
  void Announce(const QString &text);

  // The line last announced; empty before the first.
  QString Text() const { return accessibleName(); }
  // Milliseconds since the last announcement; -1 before the first.
  qint64 SinceAnnounced() const { return FAnnounced.isValid() ? FAnnounced.elapsed() : -1; }

private:
  QElapsedTimer FAnnounced;
};
