#include "ui/ZdrSaveDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace {

TSaveDialogHook &Hook() {
  static TSaveDialogHook hook;
  return hook;
}

} // namespace

TZdrSaveDialog::TZdrSaveDialog(QWidget *parent) : QFileDialog(parent) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setWindowModality(Qt::ApplicationModal);
  setSizeGripEnabled(true);
}

bool TZdrSaveDialog::Execute() {
  // The name box shows the last confirmed choice, or nothing at all: a
  // name typed and then cancelled is not offered again.
  if (!FileName.isEmpty()) {
    selectFile(FileName);
  } else {
    // selectFile ignores an empty name; the name box is the dialog's one
    // line edit outside a combo box.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
      if (!qobject_cast<QComboBox *>(edit->parentWidget()))
        edit->clear();
  }
  std::optional<QString> chosen;
  if (Hook()) {
    chosen = Hook()(*this);
  } else if (exec() == QDialog::Accepted) {
    const QStringList files = selectedFiles();
    if (!files.isEmpty())
      chosen = files.first();
  }
  if (!chosen)
    return false;
  FileName = *chosen;
  return true;
}

TSaveDialogHook TZdrSaveDialog::SetExecuteHook(TSaveDialogHook hook) {
  TSaveDialogHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

void TZdrSaveDialog::accept() {
  // Qt's dialog would take a name in a folder that does not exist and
  // leave the failure to the writer; refuse it here, in the dialog.
  const QStringList files = selectedFiles();
  if (!files.isEmpty()) {
    const QFileInfo chosen(files.first());
    if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
      QMessageBox::warning(this, windowTitle(),
                           tr("%1\nThe folder does not exist.\nCheck the path and try again.")
                               .arg(QDir::toNativeSeparators(chosen.absolutePath())));
      return;
    }
  }
  QFileDialog::accept();
}
