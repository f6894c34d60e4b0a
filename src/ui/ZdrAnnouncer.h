#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;
class TSpokenNotice;

// Has a screen reader speak lines as they come, in order, without moving
// the focus. Each line becomes a notification on the accessibility bus,
// which screen readers read out at once; text inserted into a control that
// the user is not typing into stays silent.
//
// Orca handles the events of the bus in a queue. Once more than 50 wait in
// it (a flood), it skips and prunes every notification that does not come
// from the focused object: the lines are lost. So each line costs the
// screen reader one event, and the lines go out one at a time: the first a
// moment after the burst of changes of a run's start, each further one a
// little after the screen reader has presented the one before (or, with a
// screen reader that does not show it, after a while), and further apart
// while the machine is slow to run this program's own timer. A notice keeps
// its line for a long while after its event, since the screen reader may
// read its name only when it gets to the event; a new line takes a notice
// whose line is old, or a new one. Nothing is done while no assistive
// technology listens.
class TZdrAnnouncer : public QObject {
  Q_OBJECT
public:
  // The notices are made as hidden children of `owner`.
  explicit TZdrAnnouncer(QWidget *owner);

  // Queues a line; an empty line is not spoken.
  void Say(const QString &text);

  // Whether assistive technology listens; by default the toolkit's answer.
  void SetListening(std::function<bool()> listening);
  bool Listening() const;

  // In milliseconds: the time between two lines at the least, the time a
  // line waits at the most for the one before to be presented, and how long
  // a notice keeps its line after its announcement.
  void SetTiming(int paceMs, int unheardMs, int keepMs);

  // Lines not yet announced.
  qsizetype Waiting() const { return FPending.size(); }
  // The notices made so far, the one announced longest ago first.
  const QList<TSpokenNotice *> &Notices() const { return FNotices; }

private:
  void SayNext();
  void Presented(TSpokenNotice *notice);
  TSpokenNotice *FreeNotice();

  QWidget *FOwner;
  std::function<bool()> FListening;
  QQueue<QString> FPending;
  QTimer FPace;
  QElapsedTimer FSinceTick;
  int FPaceMs;
  int FUnheardMs;
  int FKeepMs;
  QList<TSpokenNotice *> FNotices;
  TSpokenNotice *FLast = nullptr; // the notice announced last
};
