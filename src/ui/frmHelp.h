#pragma once

#include <QWidget>

class QKeyEvent;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;
class TZdrScreenFit;

// The help window: a fixed text about the program and how to use it. It is
// created hidden once and lives until the program ends. Closing only hides
// it, so it keeps its place and its scroll position for the next showing.
class TfrmHelpScreen : public QWidget {
  Q_OBJECT
public:
  explicit TfrmHelpScreen(QWidget *parent = nullptr);

  // Shows the window without waiting for it. The first showing centres it
  // on the screen; a window already visible is only brought to the front.
  void Present();

  QPlainTextEdit *memHelpText = nullptr;
  QPushButton *btnHelpClose = nullptr;

public slots:
  void btnHelpCloseClick();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  // The text and Close for a window of the given size.
  void LayOut(const QSize &size);

  TZdrScreenFit *FScreenFit = nullptr;
  bool FShownBefore = false;
};

extern TfrmHelpScreen *frmHelpScreen;
