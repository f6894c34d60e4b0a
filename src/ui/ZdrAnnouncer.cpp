#include "ui/ZdrAnnouncer.h"

#include "ui/SpokenNotice.h"
#include "ui/ZdrAccessibility.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>

namespace {

// Time between two lines, in milliseconds: well below the time it takes to
// speak one, well above the time the screen reader takes to handle one.
constexpr int kPaceMs = 300;
// The first line of a burst waits longer: it comes with the changes of a
// run's start (every control's state, Cancel shown, the focus moved), which
// the screen reader works through first.
constexpr int kSettleMs = 600;
// The slowest pace, however late the timer runs.
constexpr int kSlowestPaceMs = 2000;
// How long a notice keeps its line after its announcement: the screen
// reader reads its name when it gets to the event, late on a busy machine.
constexpr int kKeepMs = 60000;

} // namespace

TZdrAnnouncer::TZdrAnnouncer(QWidget *owner)
    : QObject(owner), FOwner(owner), FListening([] { return QAccessible::isActive(); }), FPaceMs(kPaceMs),
      FKeepMs(kKeepMs) {
  ZdrInstallAccessibleRoles();
  FPace.setSingleShot(true);
  connect(&FPace, &QTimer::timeout, this, &TZdrAnnouncer::SayNext);
}

void TZdrAnnouncer::SetListening(std::function<bool()> listening) { FListening = std::move(listening); }

bool TZdrAnnouncer::Listening() const { return FListening && FListening(); }

void TZdrAnnouncer::SetTiming(int paceMs, int keepMs) {
  FPaceMs = paceMs;
  FKeepMs = keepMs;
}

void TZdrAnnouncer::Say(const QString &text) {
  if (text.isEmpty() || !Listening())
    return;
  FPending.enqueue(text);
  // Even the first line waits its turn.
  if (!FPace.isActive()) {
    FSinceTick.start();
    FPace.start(std::max(FPaceMs, FPaceMs > 0 ? kSettleMs * FPaceMs / kPaceMs : 0));
  }
}

void TZdrAnnouncer::SayNext() {
  // A timer that fires late means a busy machine, where the screen reader
  // works slowly too: the next line waits longer.
  const qint64 late = std::max<qint64>(0, FSinceTick.elapsed() - FPace.interval());
  if (FPending.isEmpty())
    return;
  FreeNotice()->Announce(FPending.dequeue());
  if (FPending.isEmpty())
    return;
  FSinceTick.start();
  FPace.start(static_cast<int>(std::clamp<qint64>(FPaceMs + 2 * late, FPaceMs, std::max(FPaceMs, kSlowestPaceMs))));
}

TSpokenNotice *TZdrAnnouncer::FreeNotice() {
  // The notices stand in the order of their announcements: the first is the
  // oldest, free once its line is old enough.
  if (!FNotices.isEmpty() && FNotices.first()->SinceAnnounced() >= FKeepMs)
    FNotices.append(FNotices.takeFirst());
  else
    FNotices.append(new TSpokenNotice(FOwner));
  return FNotices.last();
}
