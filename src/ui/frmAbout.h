#pragma once

#include <QWidget>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class TZdrScreenFit;

// The About window: product name, version, the program icon and the
// maker's notices. Created hidden once, it lives until the program ends;
// closing only hides it, so it keeps its place for the next showing.
class TAboutBox : public QWidget {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget *parent = nullptr);

  // Shows the window without waiting for it. The first showing centres it
  // on the screen; a window already visible is only brought to the front.
  void Present();

  QFrame *Panel1 = nullptr;
  QLabel *ProgramIcon = nullptr;
  QLabel *ProductName = nullptr;
  QLabel *Version = nullptr;
  QLabel *Copyright = nullptr;
  QLabel *Comments = nullptr;
  QLabel *Label1 = nullptr;
  QPushButton *OKButton = nullptr;

public slots:
  void OKButtonClick();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  TZdrScreenFit *FScreenFit = nullptr;
  bool FShownBefore = false;
};

extern TAboutBox *AboutBox;
