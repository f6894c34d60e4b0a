/*
 * Draws the round-trip times of the model's current run as marks over a time axis, with the run
 * before it drawn behind, and reports each mark in words as a tooltip. All painters and the
 * tooltip share one geometry: PlotArea gives the rectangle, Slots the number of columns, TopMs the
 * rounded time at the top, and Place turns a point into a position from these. Colours come from
 * the palette through TChartColours::For. Each is moved towards text, black or white until it
 * reaches a contrast ratio. Refresh repaints the chart and tells assistive tools that the table
 * was reset.
 */
#include "ui/RoundTripChart.h"

#include "runs/EchoRuns.h"
#include "runs/RunChartModel.h"

#include <QAccessible>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance of an sRGB colour.
double Luminance(const QColor &colour) {
  // Linearises one sRGB channel in the range 0 to 1. The three linear channels are then weighted,
  // so black gives 0 and white gives 1.
  const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  const QColor rgb = colour.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// Plain per-channel interpolation in sRGB: a share of 0 gives a, 1 gives b, and 0.5 gives the
// midpoint. The result is opaque, whatever the alpha of the inputs.
QColor Mix(const QColor &a, const QColor &b, double share) {
  const QColor x = a.toRgb(), y = b.toRgb();
  return QColor::fromRgbF(float(x.redF() + (y.redF() - x.redF()) * share),
                          float(x.greenF() + (y.greenF() - x.greenF()) * share),
                          float(x.blueF() + (y.blueF() - x.blueF()) * share));
}

// The colour, moved towards text (or black or white, whichever stands out
// more) until it stands out from the background by at least ratio.
QColor Legible(const QColor &colour, const QColor &background, const QColor &text, double ratio) {
  // When the text colour itself falls short, black is taken over a background brighter than 0.18
  // and white otherwise. Either one reaches at least about 4.56 against such a background, which
  // is enough for both ratios used here.
  QColor towards = text;
  if (ZdrContrastRatio(towards, background) < ratio)
    towards = Luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
  // Eleven tries in tenths, from the colour itself at step 0 to the target at step 10. A colour
  // that already stands out is therefore returned unchanged.
  for (int step = 0; step <= 10; ++step) {
    const QColor candidate = Mix(colour, towards, step / 10.0);
    if (ZdrContrastRatio(candidate, background) >= ratio)
      return candidate;
  }
  return towards;
}

// The ratio asked of text and the ratio asked of marks and lines. ZdrContrastRatio runs from 1 for
// equal luminance up to 21 for black against white.
constexpr double kTextContrast = 4.5;
constexpr double kMarkContrast = 3.0;

// A trace's axis starts this long, so the first hops do not fill it.
constexpr int kTraceSlots = 10;

// The smallest "round" value at or above ms: 1, 2 or 5 times a power of ten.
double RoundUp(double ms) {
  // Finds the largest power of ten at or below ms, then the first of its 1, 2, 5 or 10 multiples
  // that reaches ms. Example: 37 gives a step of 10 and returns 50; 100 gives a step of 100 and
  // returns 100.
  double step = 1;
  while (step * 10 <= ms)
    step *= 10;
  for (const double factor : {1.0, 2.0, 5.0, 10.0})
    if (step * factor >= ms)
      return step * factor;
  return step * 10;
}

QString Tr(const char *text) { return QCoreApplication::translate("TRoundTripChart", text); }

// A line one pixel wide drawn through the middle of a pixel row or column
// covers it alone, sharp at scale 1; at scale 2 it covers two rows whole.
double Crisp(double at) { return std::floor(at) + 0.5; }

} // namespace

// Independent of argument order. The 0.05 added to both luminances keeps the ratio finite against
// black: white against black is 1.05 / 0.05 = 21.
double ZdrContrastRatio(const QColor &a, const QColor &b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TChartColours TChartColours::For(const QPalette &palette) {
  TChartColours colours;
  colours.Background = palette.color(QPalette::Base);
  // Text is measured against itself as the target, so it changes only when it fails 4.5 against
  // Base and Legible switches to black or white.
  colours.Text =
      Legible(palette.color(QPalette::Text), colours.Background, palette.color(QPalette::Text), kTextContrast);
  colours.Grid = Mix(colours.Background, colours.Text, 0.25);
  colours.Answered = Legible(palette.color(QPalette::Highlight), colours.Background, colours.Text, kMarkContrast);
  colours.Silent = colours.Text;
  colours.Previous = Legible(palette.color(QPalette::PlaceholderText), colours.Background, colours.Text, kMarkContrast);
  colours.Change = Legible(palette.color(QPalette::Link), colours.Background, colours.Text, kTextContrast);
  return colours;
}

TRoundTripChart::TRoundTripChart(const TRunChartModel &model, QWidget *parent) : QWidget(parent), FModel(model) {
  setObjectName(QStringLiteral("chartRoundTrips"));
  setAccessibleName(Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "Round-trip times")));
  setAccessibleDescription(Tr(QT_TRANSLATE_NOOP(
      "TRoundTripChart", "A row for each hop or echo: its number, round-trip time, address and name")));
  // A tab stop, so that the keyboard reaches the table behind the picture.
  setFocusPolicy(Qt::StrongFocus);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void TRoundTripChart::Refresh() {
  update();
  // The model-reset event is built only while an assistive tool is listening.
  if (QAccessible::isActive()) {
    QAccessibleTableModelChangeEvent change(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&change);
  }
}

QSize TRoundTripChart::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  // Room for forty digits across and twelve text lines down. sizeHint asks for twice this in each
  // direction.
  return {metrics.horizontalAdvance(QLatin1Char('0')) * 40, metrics.height() * 12};
}

QSize TRoundTripChart::sizeHint() const { return minimumSizeHint() * 2; }

int TRoundTripChart::Slots() const {
  const TChartRun *run = FModel.Current();
  // With no run there is one slot, so the slot width is never divided by zero.
  if (!run)
    return 1;
  // Pings start with PingCount slots and traces with kTraceSlots, and either grows to the longer
  // of the current and previous runs. Example: a trace of 14 hops shown after one of 12 gets 14
  // slots.
  int slotCount = run->Kind == TChartRun::TRunKind::Ping ? PingCount : kTraceSlots;
  slotCount = std::max(slotCount, int(run->Points.size()));
  if (const TChartRun *previous = FModel.Previous())
    slotCount = std::max(slotCount, int(previous->Points.size()));
  return slotCount;
}

double TRoundTripChart::TopMs() const {
  // Starting at 1 keeps the top above zero when nothing answered, and unanswered points count as
  // 0. Example: answers of up to 37 ms in either run give a top of 50 ms.
  std::uint32_t top = 1;
  for (const TChartRun *run : {FModel.Current(), FModel.Previous()})
    if (run)
      for (const TChartPoint &point : run->Points)
        top = std::max(top, point.RoundTripMs.value_or(0));
  return RoundUp(top);
}

QRectF TRoundTripChart::PlotArea() const {
  const QFontMetricsF metrics(font());
  const double line = metrics.height();
  const double left = metrics.horizontalAdvance(QStringLiteral("00000 ms")) + line;
  // Above: the notes line and the lane of silent marks; below: numbers,
  // axis title and legend.
  const QRectF all = QRectF(rect());
  return all.adjusted(left, line * 3.5, -line * 1.5, -line * 4.5);
}

QPointF TRoundTripChart::Place(const TChartRun &run, int index, const QRectF &plot) const {
  const TChartPoint &point = run.Points[std::size_t(index)];
  const double slot = plot.width() / Slots();
  // The point's Number, not its index, picks the slot, and the mark sits in the middle of that
  // slot. Example: Number 1 with slots 20 px wide lands 10 px right of the plot's left edge.
  const double x = plot.left() + slot * (point.Number - 0.5);
  if (!point.RoundTripMs)
    return {x, plot.top() - QFontMetricsF(font()).height()};
  // The height is in proportion to the top: 25 ms under a top of 50 ms sits halfway up.
  return {x, plot.bottom() - plot.height() * (*point.RoundTripMs / TopMs())};
}

std::optional<QPointF> TRoundTripChart::MarkCentre(int index) const {
  const TChartRun *run = FModel.Current();
  if (!run || index < 0 || index >= int(run->Points.size()))
    return std::nullopt;
  return Place(*run, index, PlotArea());
}

void TRoundTripChart::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const TChartColours colours = Colours();
  painter.fillRect(rect(), colours.Background);
  const TChartRun *run = FModel.Current();
  if (!run) {
    painter.setPen(colours.Text);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "No run yet: start a ping or a trace.")));
    return;
  }
  const QRectF plot = PlotArea();
  if (plot.width() < 10 || plot.height() < 10)
    return;
  // Axes and grid on whole pixels; marks and curves smooth.
  PaintAxes(painter, plot, colours);
  painter.setRenderHint(QPainter::Antialiasing);
  // The run before is drawn first so that everything of the current run lies over it, and the
  // notes go last so their rings lie over the marks.
  if (const TChartRun *previous = FModel.Previous())
    PaintRun(painter, *previous, plot, colours, true);
  // The figures' lines under the marks.
  if (run->Kind == TChartRun::TRunKind::Ping)
    PaintFigures(painter, *run, plot, colours);
  PaintRun(painter, *run, plot, colours, false);
  PaintNotes(painter, plot, colours);
}

void TRoundTripChart::PaintAxes(QPainter &painter, const QRectF &plot, const TChartColours &colours) const {
  const QFontMetricsF metrics(font());
  const double line = metrics.height();
  const int slotCount = Slots();
  const double slot = plot.width() / slotCount;
  painter.setPen(QPen(colours.Grid, 1));
  // Four steps of time, from 0 to the top.
  for (int step = 0; step <= 4; ++step) {
    // Step 0 is the baseline, drawn in Text. With a top of 50 ms the labels read 0, 12.5, 25, 37.5
    // and 50 ms.
    const double y = Crisp(plot.bottom() - plot.height() * step / 4);
    painter.setPen(QPen(step == 0 ? colours.Text : colours.Grid, 1));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(colours.Text);
    const QRectF label(0, y - line / 2, plot.left() - line / 2, line);
    painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
                     Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "%1 ms")).arg(TopMs() * step / 4));
  }
  painter.drawLine(QPointF(Crisp(plot.left()), plot.bottom()), QPointF(Crisp(plot.left()), plot.top()));
  // The lane of silent marks, named.
  painter.drawText(QRectF(0, plot.top() - line * 1.5, plot.left() - line / 2, line), Qt::AlignRight | Qt::AlignVCenter,
                   Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "no answer")));
  // Numbers along the axis, as many as fit side by side.
  const double numberWidth = metrics.horizontalAdvance(QString::number(slotCount)) + line;
  // Only every Nth slot is labelled, plus number 1, so neighbouring labels cannot overlap.
  // Example: labels 30 px wide over 12 px slots give every = 3, so the labels are 1, 3, 6, 9 and
  // so on.
  const int every = std::max(1, int(std::ceil(numberWidth / slot)));
  for (int number = 1; number <= slotCount; ++number) {
    if (number != 1 && number % every != 0)
      continue;
    const double x = plot.left() + slot * (number - 0.5);
    painter.drawText(QRectF(x - numberWidth / 2, plot.bottom() + line / 4, numberWidth, line), Qt::AlignCenter,
                     QString::number(number));
  }
  const bool ping = FModel.Current()->Kind == TChartRun::TRunKind::Ping;
  painter.drawText(QRectF(plot.left(), plot.bottom() + line * 1.25, plot.width(), line), Qt::AlignCenter,
                   ping ? Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "echo"))
                        : Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "hop")));
}

// An answered mark is a filled disc, the destination a larger diamond with
// a ring, a silent one a cross in the lane above; the run before is drawn
// hollow and thin.
void TRoundTripChart::PaintRun(QPainter &painter, const TChartRun &run, const QRectF &plot,
                               const TChartColours &colours, bool previous) const {
  const double line = QFontMetricsF(font()).height();
  const double radius = std::max(3.0, line / 3);
  const double slot = plot.width() / Slots();
  // Names appear only for the current run, and only when a slot is at least 1.2 lines wide,
  // because each name runs upright through its slot.
  const bool labels = !previous && slot >= line * 1.2;
  QPainterPath path;
  bool open = false;
  for (int index = 0; index < int(run.Points.size()); ++index) {
    const TChartPoint &point = run.Points[std::size_t(index)];
    const QPointF at = Place(run, index, plot);
    if (point.Answered()) {
      // An unanswered point ends the segment, so the curve is broken across silences rather than
      // bridged.
      open ? path.lineTo(at) : path.moveTo(at);
      open = true;
    } else {
      open = false;
    }
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(previous ? colours.Previous : colours.Answered, 1, previous ? Qt::DashLine : Qt::SolidLine));
  painter.drawPath(path);

  for (int index = 0; index < int(run.Points.size()); ++index) {
    const TChartPoint &point = run.Points[std::size_t(index)];
    const QPointF at = Place(run, index, plot);
    // The run before shows only hollow rings at 0.8 of the radius, and nothing at all for its
    // silent points.
    if (previous) {
      painter.setPen(QPen(colours.Previous, 1));
      painter.setBrush(Qt::NoBrush);
      if (point.Answered())
        painter.drawEllipse(at, radius * 0.8, radius * 0.8);
      continue;
    }
    if (!point.Answered()) {
      painter.setPen(QPen(colours.Silent, std::max(1.5, radius / 2)));
      painter.drawLine(at + QPointF(-radius, -radius), at + QPointF(radius, radius));
      painter.drawLine(at + QPointF(-radius, radius), at + QPointF(radius, -radius));
      continue;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.Answered);
    // The destination's diamond reaches out twice the radius and gets a Text-coloured outline;
    // other answers are discs with no outline.
    if (point.Destination) {
      const double r = radius * 2;
      const QPointF diamond[] = {at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0)};
      painter.setPen(QPen(colours.Text, 1.5));
      painter.drawPolygon(diamond, 4);
    } else {
      painter.drawEllipse(at, radius, radius);
    }
    if (labels) {
      // The answering name (or address) upright beside the mark.
      // Above the mark, or below it where the top would cut it off.
      const QString label = point.Label();
      const double length = QFontMetricsF(font()).horizontalAdvance(label);
      // Rotated by -90 degrees, the text runs upward from start, its baseline point. If it would
      // pass the widget's top, it starts below the mark instead, no lower than 2 px above the plot
      // bottom.
      double start = at.y() - radius * 2.5;
      if (start - length < 0)
        start = std::min(at.y() + radius * 2.5 + length, plot.bottom() - 2);
      painter.save();
      painter.setPen(colours.Text);
      painter.translate(at.x() + line / 3, start);
      painter.rotate(-90);
      painter.drawText(QPointF(0, 0), label);
      painter.restore();
    }
  }
}

void TRoundTripChart::PaintFigures(QPainter &painter, const TChartRun &run, const QRectF &plot,
                                   const TChartColours &colours) const {
  const auto figures = run.Figures();
  if (!figures)
    return;
  const double line = QFontMetricsF(font()).height();
  const struct {
    std::int32_t Ms;
    const char *Text;
  } lines[] = {{figures->Min, QT_TRANSLATE_NOOP("TRoundTripChart", "min %1 ms")},
               {figures->Avg, QT_TRANSLATE_NOOP("TRoundTripChart", "avg %1 ms")},
               {figures->Max, QT_TRANSLATE_NOOP("TRoundTripChart", "max %1 ms")}};
  // lastY starts far below any text, so the first figure's text sits just above its own line.
  double lastY = 1e9;
  for (const auto &figure : lines) {
    const double y = Crisp(plot.bottom() - plot.height() * (figure.Ms / TopMs()));
    painter.setPen(QPen(colours.Grid, 1, Qt::DotLine));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    // Figures close together share the space above the lowest.
    const double textY = std::min(y - line * 0.2, lastY - line);
    // Each text stays at least a line above the one before it. Example: min at y 200 and avg at y
    // 196, with 15 px lines, put min's text at 197 and avg's at 182.
    lastY = textY;
    painter.setPen(colours.Text);
    painter.drawText(
        QPointF(plot.right() - QFontMetricsF(font()).horizontalAdvance(Tr(figure.Text).arg(figure.Ms)), textY),
        Tr(figure.Text).arg(figure.Ms));
  }
}

// The line above the plot: the legend's words for the run before and the
// hops whose answering address changed.
void TRoundTripChart::PaintNotes(QPainter &painter, const QRectF &plot, const TChartColours &colours) const {
  const double line = QFontMetricsF(font()).height();
  QStringList notes;
  const auto changes = FModel.RouteChanges();
  for (const TRouteChange &change : changes)
    notes << Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "hop %1 now %2, before %3"))
                 .arg(QString::number(change.Hop), change.Now, change.Before);
  painter.setPen(colours.Change);
  const QRectF top(plot.left(), line * 0.25, plot.width(), line);
  // All the notes share one line, cut short with an ellipsis at the plot width.
  painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font()).elidedText(notes.join(QStringLiteral("; ")), Qt::ElideRight, top.width()));
  for (const TRouteChange &change : changes) {
    // Hop numbers start at 1. A hop past the current run's points gets no ring, and so does hop 0,
    // whose index wraps to a huge value.
    const auto index = std::size_t(change.Hop - 1);
    if (index < FModel.Current()->Points.size()) {
      painter.setPen(QPen(colours.Change, 1.5));
      painter.setBrush(Qt::NoBrush);
      // The ring is 2.2 times the mark radius, wider than both the disc and the destination's
      // diamond at 2 radii.
      const double r = std::max(3.0, line / 3) * 2.2;
      painter.drawEllipse(Place(*FModel.Current(), int(index), plot), r, r);
    }
  }
  // The legend, under the axis title.
  painter.setPen(colours.Text);
  // The legend mentions the hollow, dashed marks only while there is a run before.
  const QString legend =
      FModel.Previous()
          ? Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "Disc: answer. Diamond: destination. Cross: no answer. "
                                                    "Hollow, dashed: the run before."))
          : Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "Disc: answer. Diamond: destination. Cross: no answer."));
  const QRectF bottom(0, plot.bottom() + line * 2.5, width(), line * 1.5);
  painter.drawText(bottom, Qt::AlignCenter,
                   QFontMetricsF(font()).elidedText(legend, Qt::ElideRight, bottom.width() - line));
}

bool TRoundTripChart::event(QEvent *event) {
  // The mark under the pointer, in words.
  if (event->type() == QEvent::ToolTip) {
    const auto *help = static_cast<QHelpEvent *>(event);
    const TChartRun *run = FModel.Current();
    // The first mark in index order that lies within one text line of the pointer wins, which is
    // not always the nearest one.
    for (int index = 0; run && index < int(run->Points.size()); ++index) {
      const QPointF at = *MarkCentre(index);
      if (QLineF(at, help->pos()).length() > QFontMetricsF(font()).height())
        continue;
      const TChartPoint &point = run->Points[std::size_t(index)];
      QString text;
      if (!point.Answered())
        text = Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "%1: no answer")).arg(point.Number);
      else if (point.Name)
        text = Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "%1: %2 ms from %3 (%4)"))
                   .arg(QString::number(point.Number), QString::number(*point.RoundTripMs), *point.Name, point.Address);
      else
        text = Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "%1: %2 ms from %3"))
                   .arg(QString::number(point.Number), QString::number(*point.RoundTripMs), point.Address);
      QToolTip::showText(help->globalPos(), text, this);
      return true;
    }
    // Away from every mark any tooltip is hidden, and the event is ignored yet reported as
    // handled.
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}
