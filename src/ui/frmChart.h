#pragma once

#include <QTimer>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;
class TRoundTripChart;
class TRunChartModel;
class TZdrSaveDialog;
class TZdrScreenFit;

// The chart window: the round-trip times of the run under way or the last
// one, and under them what the run means in plain words. Made the first
// time View shows it and kept, hidden when closed, until the program ends;
// modeless, so a run can be watched live.
class TfrmChart : public QWidget {
  Q_OBJECT
public:
  explicit TfrmChart(const TRunChartModel &model, QWidget *parent = nullptr);
  ~TfrmChart() override;

  // Shows the window without waiting for it; the first showing centres it.
  void Present();
  // The model changed: picture and reading follow, if the window is shown;
  // during a run at most every RefreshIntervalMs, at its end at once.
  void Refresh();
  static constexpr int RefreshIntervalMs = 100;

  TRoundTripChart *chartRoundTrips = nullptr;
  QLabel *lblReading = nullptr;
  QPushButton *btnChartSave = nullptr;
  QPushButton *btnChartClose = nullptr;
  // Save Picture: made by the first click and reused.
  TZdrSaveDialog *SaveDLG = nullptr;

  // The picture as "Save Picture" writes it.
  QImage Picture() const;

public slots:
  void btnChartSaveClick();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void RefreshNow();

  const TRunChartModel &FModel;
  QTimer FRefreshTimer;
  bool FShownBefore = false;
  // Keeps the window within the available area of its screen.
  TZdrScreenFit *FScreenFit = nullptr;
  // Changes while hidden wait for the next showing.
  bool FStale = true;
};
