#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The help window: a fixed text about the program and how to use it. It is
// created hidden once and lives until the program ends; showing it again
// only brings it to the front.
class TfrmHelpScreen : public QWidget {
  Q_OBJECT
public:
  explicit TfrmHelpScreen(QWidget *parent = nullptr);

  // Shows the window without waiting for it; the first showing is centred
  // on the screen, a visible window is only raised and activated.
  void Present();

  QPlainTextEdit *memHelpText = nullptr;
  QPushButton *btnHelpClose = nullptr;

public slots:
  void btnHelpCloseClick();

private:
  bool FShownBefore = false;
};

extern TfrmHelpScreen *frmHelpScreen;
