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
// How long a line waits for the screen reader to present the one before.
constexpr int kUnheardMs = 1500;
// How long a notice keeps its line after its announcement: the screen
// reader reads its name when it gets to the event, late on a busy machine.
constexpr int kKeepMs = 60000;

} // namespace

TZdrAnnouncer::TZdrAnnouncer(QWidget *owner)
    : QObject(owner), FOwner(owner), FListening([] { return QAccessible::isActive(); }), FPaceMs(kPaceMs),
      FUnheardMs(kUnheardMs), FKeepMs(kKeepMs) {
  ZdrInstallAccessibleRoles();
  FPace.setSingleShot(true);
  connect(&FPace, &QTimer::timeout, this, &TZdrAnnouncer::SayNext);
}

void TZdrAnnouncer::SetListening(std::function<bool()> listening) { FListening = std::move(listening); }

bool TZdrAnnouncer::Listening() const { return FListening && FListening(); }

void TZdrAnnouncer::SetTiming(int paceMs, int unheardMs, int keepMs) {
  FPaceMs = paceMs;
  FUnheardMs = unheardMs;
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
  if (FPending.isEmpty())
    return;
  // Not while the screen reader has yet to present the line before: it
  // would only wait in its queue. Presented() comes back here.
  if (FLast && !FLast->Presented() && FLast->SinceAnnounced() < FUnheardMs) {
    FSinceTick.start();
    FPace.start(static_cast<int>(FUnheardMs - FLast->SinceAnnounced()));
    return;
  }
  // A timer that fires late means a busy machine, where the screen reader
  // works slowly too: the next line waits longer.
  const qint64 late = std::max<qint64>(0, FSinceTick.elapsed() - FPace.interval());
  FLast = FreeNotice();
  FLast->Announce(FPending.dequeue());
  if (FPending.isEmpty())
    return;
  FSinceTick.start();
  FPace.start(static_cast<int>(std::clamp<qint64>(FPaceMs + 2 * late, FPaceMs, std::max(FPaceMs, kSlowestPaceMs))));
}

void TZdrAnnouncer::Presented(TSpokenNotice *notice) {
  // Presented after the pace's time: the next line need not wait any more.
  if (notice == FLast && !FPending.isEmpty() && notice->SinceAnnounced() >= FPaceMs) {
    FSinceTick.start();
    FPace.start(0);
  }
}

TSpokenNotice *TZdrAnnouncer::FreeNotice() {
  // The notices stand in the order of their announcements: the first is the
  // oldest, free once its line is old enough.
  if (!FNotices.isEmpty() && FNotices.first()->SinceAnnounced() >= FKeepMs)
    FNotices.append(FNotices.takeFirst());
  else {
    auto *notice = new TSpokenNotice(FOwner);
    notice->OnPresented = [this](TSpokenNotice *presented) { Presented(presented); };
    FNotices.append(notice);
  }
  return FNotices.last();
}
