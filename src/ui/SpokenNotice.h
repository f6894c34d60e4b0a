#pragma once

#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>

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
  QString Text() const { return FText; }
  // Milliseconds since the last announcement; -1 before the first.
  qint64 SinceAnnounced() const { return FAnnounced.isValid() ? FAnnounced.elapsed() : -1; }
  // Whether the screen reader has handled the last announcement: it looks
  // for what the notice holds (its children) only when it presents it.
  bool Presented() const { return FPresented; }

  // Called with the notice once it is presented.
  std::function<void(TSpokenNotice *)> OnPresented;

private:
  friend class TSpokenNoticeAccessible;
  void MarkPresented();

  QString FText;
  QElapsedTimer FAnnounced;
  bool FPresented = false;
};

// The notice on the accessibility bus: a notification named by its line.
// The name is the notice's own, not the widget's accessible name, whose every
// change would be one more event for the screen reader.
class TSpokenNoticeAccessible : public QAccessibleWidget {
public:
  explicit TSpokenNoticeAccessible(TSpokenNotice *notice);

  QString text(QAccessible::Text kind) const override;
  int childCount() const override;

private:
  TSpokenNotice *Notice() const { return static_cast<TSpokenNotice *>(widget()); }
};
