#include "ui/ZdrAnnouncer.h"

#include "ui/SpokenNotice.h"
#include "ui/ZdrAccessibility.h"

#include <QAccessible>
#include <QWidget>

namespace {

// Time between two lines, in milliseconds: well below the time it takes to
// speak one.
constexpr int kPaceMs = 300;

// A screen reader reads a notice's name when it gets to the event; the
// notices are taken in turn, so that a notice still waiting keeps its text.
constexpr int kNotices = 8;

} // namespace

TZdrAnnouncer::TZdrAnnouncer(QWidget *owner) : QObject(owner), FOwner(owner) {
  ZdrInstallAccessibleRoles();
  FPace.setInterval(kPaceMs);
  connect(&FPace, &QTimer::timeout, this, &TZdrAnnouncer::SayNext);
}

void TZdrAnnouncer::Say(const QString &text) {
  if (text.isEmpty() || !QAccessible::isActive())
    return;
  FPending.enqueue(text);
  // Even the first line waits its turn: it comes with the burst of changes
  // that a run's start makes.
  if (!FPace.isActive())
    FPace.start();
}

void TZdrAnnouncer::SayNext() {
  if (FPending.isEmpty()) {
    FPace.stop();
    return;
  }
  if (FNotices.size() < kNotices)
    FNotices << new TSpokenNotice(FOwner);
  TSpokenNotice *notice = FNotices[FNextNotice];
  FNextNotice = (FNextNotice + 1) % kNotices;
  notice->setAccessibleName(FPending.dequeue());
  notice->show();
  notice->hide();
}
