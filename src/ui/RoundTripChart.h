#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>

class QPalette;
class TRunChartModel;
struct TChartRun;

// The colours of the chart, taken from the palette and pushed, where the
// theme's own would be too faint, towards its text colour until text
// stands out 4.5:1 and marks 3:1 from the background.
struct TChartColours {
  QColor Background;
  QColor Text;
  QColor Grid;
  QColor Answered; // a hop or echo that got an answer
  QColor Silent;   // one that got none
  QColor Previous; // the run before, drawn faintly (thin and hollow)
  QColor Change;   // a hop whose answering address changed

  static TChartColours For(const QPalette &palette);
};

// Contrast ratio of two colours as the accessibility guidelines define it
// (1 to 21).
double ZdrContrastRatio(const QColor &a, const QColor &b);

// The round-trip times of the run under way, or of the last run, painted:
// a mark per hop or echo at its time, the silent ones in a lane of their
// own above the plot, the destination as a larger diamond, the run before
// to the same address faintly behind it. Reads the model on every paint.
class TRoundTripChart : public QWidget {
  Q_OBJECT
public:
  explicit TRoundTripChart(const TRunChartModel &model, QWidget *parent = nullptr);

  const TRunChartModel &Model() const { return FModel; }
  // The model changed: repaint and tell assistive technology.
  void Refresh();

  // Where things are drawn at the widget's present size, for tests and
  // for the accessible table's cells.
  QRectF PlotArea() const;
  std::optional<QPointF> MarkCentre(int index) const;
  TChartColours Colours() const { return TChartColours::For(palette()); }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool event(QEvent *event) override;

private:
  // The scale both runs share: points along the axis and the top time.
  int Slots() const;
  double TopMs() const;
  QPointF Place(const TChartRun &run, int index, const QRectF &plot) const;

  void PaintAxes(QPainter &painter, const QRectF &plot, const TChartColours &colours) const;
  void PaintRun(QPainter &painter, const TChartRun &run, const QRectF &plot, const TChartColours &colours,
                bool previous) const;
  void PaintFigures(QPainter &painter, const TChartRun &run, const QRectF &plot, const TChartColours &colours) const;
  void PaintNotes(QPainter &painter, const QRectF &plot, const TChartColours &colours) const;

  const TRunChartModel &FModel;
};
