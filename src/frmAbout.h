#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The About window: product name, version, the program icon and the
// maker's notices. Created hidden once, it lives until the program ends.
class TAboutBox : public QWidget {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget *parent = nullptr);

  // Shows the window without waiting for it; the first showing is centred
  // on the screen, a visible window is only raised and activated.
  void Present();

  QFrame *Panel1 = nullptr;
  QLabel *ProgramIcon = nullptr;
  QLabel *ProductName = nullptr;
  QLabel *Version = nullptr;
  QLabel *Comments = nullptr;
  QLabel *Label1 = nullptr;
  QPushButton *OKButton = nullptr;

public slots:
  void OKButtonClick();

private:
  bool FShownBefore = false;
};

extern TAboutBox *AboutBox;
