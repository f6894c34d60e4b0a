/*
 * Makes the save dialog as a child of the main form.
 */
#include "frmMain.h"

#include <QFileDialog>

void TfrmMainForm::CreateSaveDialog()
{
  SaveDLG = new QFileDialog(this);
  SaveDLG->setObjectName(QStringLiteral("SaveDLG"));
}

void TfrmMainForm::btnLogToFileClick()
{
}
