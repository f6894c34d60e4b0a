#pragma once

#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

class QWidget;
class TSpokenNotice;

// Has a screen reader speak lines as they come, without moving the focus.
// Each line becomes a notification on the accessibility bus, which screen
// readers read out at once; text inserted into a control that the user is
// not typing into stays silent. The lines go out a little apart: a burst
// of them, on top of the busy state's own changes, floods the screen
// reader's queue, and it drops notifications in a flood. Nothing is done
// while no assistive technology listens.
class TZdrAnnouncer : public QObject {
  Q_OBJECT
public:
  // The notices are made as hidden children of `owner`.
  explicit TZdrAnnouncer(QWidget *owner);

  void Say(const QString &text);

private:
  void SayNext();

  QWidget *FOwner;
  QQueue<QString> FPending;
  QTimer FPace;
  QList<TSpokenNotice *> FNotices;
  int FNextNotice = 0;
};
