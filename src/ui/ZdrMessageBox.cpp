/*
 * Messages go to the installed hook when one is set, otherwise to a box that blocks until OK.
 */
#include "ui/ZdrMessageBox.h"

#include <QMessageBox>

namespace {

TMessageBoxHook &Hook() {
  static TMessageBoxHook hook;
  return hook;
}

} // namespace

void ShowMessageBox(QWidget *parent, const QString &caption, const QString &text) {
  if (Hook()) {
    Hook()(caption, text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
  // Application modal, so every window of the program waits, not just the parent.
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook) {
  TMessageBoxHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}
