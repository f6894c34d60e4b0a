/*
 * The help window as its own top-level window; Present shows and raises it.
 */
#include "frmHelp.h"

#include <QPlainTextEdit>
#include <QPushButton>

TfrmHelpScreen *frmHelpScreen = nullptr;

TfrmHelpScreen::TfrmHelpScreen(QWidget *parent) : QWidget(parent, Qt::Window)
{
  setObjectName(QStringLiteral("frmHelpScreen"));
  setWindowTitle(QStringLiteral("Zeruzo Devo Roraz Help"));
}

void TfrmHelpScreen::Present()
{
  show();
  raise();
  activateWindow();
}

void TfrmHelpScreen::btnHelpCloseClick()
{
  // Hidden, not destroyed, so Present can show it again.
  hide();
}
