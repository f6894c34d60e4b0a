/*
 * The About window, made as its own top-level window; Present shows, raises and activates it, and
 * OK only hides it.
 */
#include "frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent) : QWidget(parent, Qt::Window)
{
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
}

void TAboutBox::Present()
{
  show();
  raise();
  activateWindow();
}

void TAboutBox::OKButtonClick()
{
  hide();
}
