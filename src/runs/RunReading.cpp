/*
 * Turns a chart run into a plain-language reading. RunShape sorts the run into one TRunShape by
 * testing, in a fixed order, whether it is still running, failed, reached the destination, was
 * cancelled, or what answered. RunReading then fills the matching row of kShapeSentences through
 * Fill. It adds the sentences that can apply to any shape: a ping answered by an unreachable
 * router, silent trace hops before the last answer, addresses without a name, and route changes
 * against the previous run. Empty sentences are dropped and the rest joined with spaces.
 */
#include "runs/RunReading.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace {

constexpr const char *kContext = "TRunReading";

// Looks text up in the same context under which every QT_TRANSLATE_NOOP below marks it.
QString Tr(const char *text) { return QCoreApplication::translate(kContext, text); }

// The echoes nobody answered and the answered ones, in run order.
std::int32_t AnsweredCount(const TChartRun &run) {
  // Counts points that carry a round-trip time; EchoReported leaves timed-out points without one.
  return static_cast<std::int32_t>(
      std::count_if(run.Points.begin(), run.Points.end(), [](const TChartPoint &p) { return p.Answered(); }));
}

// Searches from the back, so the highest-numbered answered point is found; RunShape compares it
// with the last point to tell a silent tail from answers to the end.
const TChartPoint *LastAnswered(const TChartRun &run) {
  for (auto it = run.Points.rbegin(); it != run.Points.rend(); ++it)
    if (it->Answered())
      return &*it;
  return nullptr;
}

// Points without a round-trip time are skipped whatever their kind.
const TChartPoint *FirstOfKind(const TChartRun &run, TReplyKind kind) {
  for (const TChartPoint &point : run.Points)
    if (point.Answered() && point.Kind == kind)
      return &point;
  return nullptr;
}

QString Number(std::int64_t n) { return QString::number(n); }

// The figures of the answers, as numbers for the sentence.
QStringList FigureArguments(const TChartRun &run) {
  const auto figures = run.Figures();
  // Without figures (no answer, or a sum that overflowed) each of the three becomes "?", so the
  // sentence still gets all its arguments.
  if (!figures)
    return {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
  return {Number(figures->Min), Number(figures->Avg), Number(figures->Max)};
}

// The number of the last point, taken as how far the run got; 0 before the first echo.
QString LastNumber(const TChartRun &run) { return Number(run.Points.empty() ? 0 : run.Points.back().Number); }

// The line an error left, on one line.
QString OneLine(const QString &text) {
  QString line = text;
  // CRLF is replaced before the lone LF, so a two-character line end becomes one space, not two.
  line.replace(QLatin1String("\r\n"), QLatin1String(" "));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line.trimmed();
}

// Pairs a shape with its sentence; RunReading fills the row whose Shape matches, after translating
// the text, so a translation may reorder the placeholders.
struct TShapeSentence {
  TRunShape Shape;
  const char *Text;
  // The %1, %2, ... of the text, in order.
  std::function<QStringList(const TChartRun &)> Arguments;
};

// What each shape of run means. Each text says only what the answers show.
const TShapeSentence kShapeSentences[] = {
    {TRunShape::rsTraceUnderWay, QT_TRANSLATE_NOOP("TRunReading", "Tracing the route to %1; hops so far: %2."),
     [](const TChartRun &run) {
       return QStringList{run.Destination(), LastNumber(run)};
     }},
    {TRunShape::rsPingUnderWay, QT_TRANSLATE_NOOP("TRunReading", "Pinging %1; echoes so far: %2."),
     [](const TChartRun &run) {
       return QStringList{run.Destination(), LastNumber(run)};
     }},
    {TRunShape::rsNameNotFound,
     QT_TRANSLATE_NOOP("TRunReading", "The name %1 could not be found, so no echo was sent."),
     [](const TChartRun &run) { return QStringList{run.Target}; }},
    {TRunShape::rsFailed, QT_TRANSLATE_NOOP("TRunReading", "The run stopped on an error: %1"),
     [](const TChartRun &run) { return QStringList{OneLine(run.Failure)}; }},
    {TRunShape::rsTraceReached, QT_TRANSLATE_NOOP("TRunReading", "The destination %1 answered at hop %2, after %3 ms."),
     [](const TChartRun &run) {
       // RunShape picks this shape only when Reached found a point.
       const TChartPoint &reached = *run.Reached();
       return QStringList{reached.Address, Number(reached.Number), Number(*reached.RoundTripMs)};
     }},
    {TRunShape::rsTraceUnreachable,
     QT_TRANSLATE_NOOP("TRunReading",
                       "Hop %1 (%2) answered that %3 cannot be reached from there; the destination did not answer."),
     [](const TChartRun &run) {
       // RunShape picks this shape only when FirstOfKind found an unreachable answer.
       const TChartPoint &router = *FirstOfKind(run, rkUnreachable);
       return QStringList{Number(router.Number), router.Address, run.Destination()};
     }},
    {TRunShape::rsTraceNothingAnswered,
     QT_TRANSLATE_NOOP("TRunReading", "Nothing answered at any of the %1 hops: the path ends before the first router, "
                                      "or the routers and the destination ignore echo requests."),
     [](const TChartRun &run) { return QStringList{LastNumber(run)}; }},
    {TRunShape::rsTraceAnsweredToTheEnd,
     QT_TRANSLATE_NOOP("TRunReading",
                       "Routers answered up to hop %1, but the destination %2 did not answer within %1 hops."),
     [](const TChartRun &run) {
       // The text uses %1 twice, and Fill puts the hop count in both places.
       return QStringList{LastNumber(run), run.Destination()};
     }},
    {TRunShape::rsTraceSilentTail,
     QT_TRANSLATE_NOOP("TRunReading", "Nothing answered after hop %1 (%2): the path ends there, or the destination "
                                      "ignores echo requests."),
     [](const TChartRun &run) {
       // A silent tail means LastAnswered found a point, just not the last one.
       const TChartPoint &last = *LastAnswered(run);
       return QStringList{Number(last.Number), last.Address};
     }},
    {TRunShape::rsTraceCancelled,
     QT_TRANSLATE_NOOP("TRunReading", "The trace to %1 was cancelled at hop %2, before the destination answered."),
     [](const TChartRun &run) {
       return QStringList{run.Destination(), LastNumber(run)};
     }},
    {TRunShape::rsPingAllAnswered,
     QT_TRANSLATE_NOOP("TRunReading", "%1 answered all %2 echoes: fastest %3 ms, average %4 ms, slowest %5 ms."),
     [](const TChartRun &run) {
       // FigureArguments supplies %3 to %5, as numbers or as "?".
       return QStringList{run.Destination(), Number(std::ssize(run.Points))} + FigureArguments(run);
     }},
    {TRunShape::rsPingSomeLost,
     QT_TRANSLATE_NOOP("TRunReading", "%1 answered %2 of %3 echoes; the others got no answer in time. Fastest %4 ms, "
                                      "average %5 ms, slowest %6 ms."),
     [](const TChartRun &run) {
       // Answered points over all points, for example 3 of 4, followed by the figures as %4 to %6.
       return QStringList{run.Destination(), Number(AnsweredCount(run)), Number(std::ssize(run.Points))} +
              FigureArguments(run);
     }},
    {TRunShape::rsPingNoneAnswered,
     QT_TRANSLATE_NOOP("TRunReading", "%1 answered none of the %2 echoes: it may be down or out of reach, or it "
                                      "ignores echo requests."),
     [](const TChartRun &run) {
       return QStringList{run.Destination(), Number(std::ssize(run.Points))};
     }},
    {TRunShape::rsPingCancelled, QT_TRANSLATE_NOOP("TRunReading", "The ping to %1 was cancelled after %2 echoes."),
     [](const TChartRun &run) {
       return QStringList{run.Destination(), Number(std::ssize(run.Points))};
     }},
};

// Puts the arguments in place of %1 to %9 in one pass, so that an
// argument holding "%2" (a name can) stays as it is.
QString Fill(const QString &text, const QStringList &arguments) {
  QString filled;
  for (qsizetype k = 0; k < text.size(); ++k) {
    // index is the next character's digit minus one: "%2" gives 1 and so arguments.at(1); a
    // non-digit gives digitValue -1 and index -2, and "%0" gives -1, so the "%" is copied
    // unchanged.
    const qsizetype index = k + 1 < text.size() ? text.at(k + 1).digitValue() - 1 : -1;
    if (text.at(k) == QLatin1Char('%') && index >= 0 && index < arguments.size()) {
      filled += arguments.at(index);
      // Skips the digit read with the "%". Only one digit is read, so "%10" becomes argument 1
      // followed by "0".
      ++k;
    } else {
      filled += text.at(k);
    }
  }
  return filled;
}

// Silent hops that later hops answered after: routers that do not answer
// probes but pass them on.
QString SilentHopsSentence(const TChartRun &run) {
  const TChartPoint *last = LastAnswered(run);
  if (run.Kind != TChartRun::TRunKind::TraceRoute || !last)
    return {};
  std::vector<std::int32_t> silent;
  // Only hops before the last answered one count, so a trace answered at 1, 2, 4 and 6 and silent
  // at 3, 5, 7 and 8 lists 3 and 5; the silent tail belongs to the shape sentence.
  for (const TChartPoint &point : run.Points)
    if (!point.Answered() && point.Number < last->Number)
      silent.push_back(point.Number);
  if (silent.empty())
    return {};
  if (silent.size() == 1)
    return Tr(QT_TRANSLATE_NOOP("TRunReading", "Hop %1 did not answer, but later hops did: that router does not "
                                               "answer probes, which is common and harmless."))
        .arg(silent.front());
  return Tr(QT_TRANSLATE_NOOP("TRunReading", "Hops %1 did not answer, but later hops did: those routers do not "
                                             "answer probes, which is common and harmless."))
      .arg(NumberList(silent));
}

QString UnnamedSentence(const TChartRun &run) {
  QStringList unnamed;
  for (const TChartPoint &point : run.Points)
    if (point.Answered() && !point.Name && !unnamed.contains(point.Address))
      unnamed << point.Address;
  if (unnamed.isEmpty())
    return {};
  return Tr(QT_TRANSLATE_NOOP("TRunReading", "No name was found for %1.")).arg(unnamed.join(QStringLiteral(", ")));
}

QString RouteSentences(const std::vector<TRouteChange> &changes) {
  // The first few in words, the rest by number.
  constexpr std::size_t kNamed = 3;
  QStringList sentences;
  std::vector<std::int32_t> others;
  for (const TRouteChange &change : changes) {
    // With changes at hops 2, 4, 5, 6 and 9, hops 2, 4 and 5 get full sentences and the rest
    // become "Hops 6, 9 changed as well."
    if (sentences.size() < qsizetype(kNamed))
      sentences << Tr(QT_TRANSLATE_NOOP("TRunReading", "The route has changed: hop %1 answered from %2 this time, "
                                                       "from %3 in the run before."))
                       .arg(Number(change.Hop), change.Now, change.Before);
    else
      others.push_back(change.Hop);
  }
  if (!others.empty())
    sentences << Tr(QT_TRANSLATE_NOOP("TRunReading", "Hops %1 changed as well.")).arg(NumberList(others));
  return sentences.join(QLatin1Char(' '));
}

} // namespace

TRunShape RunShape(const TChartRun &run) {
  const bool trace = run.Kind == TChartRun::TRunKind::TraceRoute;
  // A run under way gets only the progress sentence, whatever it has seen so far.
  if (run.Running)
    return trace ? TRunShape::rsTraceUnderWay : TRunShape::rsPingUnderWay;
  if (run.End == TChartRun::TRunEnd::Failed)
    return run.Address ? TRunShape::rsFailed : TRunShape::rsNameNotFound;
  if (trace) {
    // Reaching the destination is tested first, so a trace cancelled after the destination's echo
    // reply still reads as reached.
    if (run.Reached())
      return TRunShape::rsTraceReached;
    if (run.End == TChartRun::TRunEnd::Cancelled)
      return TRunShape::rsTraceCancelled;
    // An unreachable answer from any hop outranks how the answers end.
    if (FirstOfKind(run, rkUnreachable))
      return TRunShape::rsTraceUnreachable;
    const TChartPoint *last = LastAnswered(run);
    if (!last)
      return TRunShape::rsTraceNothingAnswered;
    // Compares pointers: the run answered to the end only when its very last point was answered.
    return last == &run.Points.back() ? TRunShape::rsTraceAnsweredToTheEnd : TRunShape::rsTraceSilentTail;
  }
  if (run.End == TChartRun::TRunEnd::Cancelled)
    return TRunShape::rsPingCancelled;
  const std::int32_t answered = AnsweredCount(run);
  if (answered == 0)
    return TRunShape::rsPingNoneAnswered;
  // 4 of 4 answered gives all-answered, 3 of 4 gives some-lost.
  return answered == std::ssize(run.Points) ? TRunShape::rsPingAllAnswered : TRunShape::rsPingSomeLost;
}

QString RunReading(const TChartRun &run, const std::vector<TRouteChange> &changes) {
  const TRunShape shape = RunShape(run);
  QStringList sentences;
  // Each shape RunShape can return has exactly one row in the table.
  for (const TShapeSentence &row : kShapeSentences)
    if (row.Shape == shape)
      sentences << Fill(Tr(row.Text), row.Arguments(run));
  // A ping answered by a router on the way rather than by the destination.
  if (run.Kind == TChartRun::TRunKind::Ping)
    if (const TChartPoint *router = FirstOfKind(run, rkUnreachable))
      sentences << Tr(QT_TRANSLATE_NOOP("TRunReading", "The answers came from %1, a router that says %2 cannot be "
                                                       "reached from there."))
                       .arg(router->Address, run.Destination());
  sentences << SilentHopsSentence(run) << UnnamedSentence(run) << RouteSentences(changes);
  // The optional sentences come back empty when they do not apply; dropping them avoids double
  // spaces in the join.
  sentences.removeAll(QString());
  return sentences.join(QLatin1Char(' '));
}

QString NumberList(const std::vector<std::int32_t> &numbers) {
  QStringList parts;
  // k moves past each whole run at the end of the body, not in the loop header.
  for (std::size_t k = 0; k < numbers.size();) {
    std::size_t end = k;
    // Extends the run while each number is one more than the one before: 3, 4, 5, 8 gives "3-5,
    // 8".
    while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1)
      ++end;
    parts << (end == k ? Number(numbers[k]) : QStringLiteral("%1-%2").arg(numbers[k]).arg(numbers[end]));
    k = end + 1;
  }
  return parts.join(QStringLiteral(", "));
}
