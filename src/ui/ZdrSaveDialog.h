#pragma once

#include <QFileDialog>
#include <QString>

#include <functional>
#include <optional>

class TZdrSaveDialog;

// Stands in for the user in front of the save dialog: it gets the dialog as
// the program set it up and gives back the chosen full path, or nothing for
// Cancel.
using TSaveDialogHook = std::function<std::optional<QString>(TZdrSaveDialog &dialog)>;

// A save-file dialog that remembers its last choice and offers it again on
// the next showing. It is Qt's own dialog rather than the desktop's, so it
// behaves the same everywhere and tests can drive it.
class TZdrSaveDialog : public QFileDialog {
  Q_OBJECT
public:
  explicit TZdrSaveDialog(QWidget *parent = nullptr);

  // Shows the dialog modally. True when the user confirmed a file name,
  // which is then in FileName; false when the user cancelled.
  bool Execute();

  // Empty until the first confirmed choice; afterwards the full path chosen
  // last.
  QString FileName;

  // Installs hook in place of the modal showing (an empty hook restores
  // it) and gives back the one installed before.
  static TSaveDialogHook SetExecuteHook(TSaveDialogHook hook);

public slots:
  void accept() override;
};
