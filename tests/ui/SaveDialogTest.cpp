// The save dialog shown for real (its own modal loop, no hook): the name
// box offers nothing until the first confirmed choice, never a name that was
// typed and then cancelled, and the last confirmed path afterwards.

#include "ui/ZdrSaveDialog.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The dialog's name box: its one line edit outside a combo box.
QLineEdit *NameBox(TZdrSaveDialog &dialog) {
  for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
    if (!qobject_cast<QComboBox *>(edit->parentWidget()))
      return edit;
  return nullptr;
}

// Shows the dialog; once it is up, notes what its name box offers, then
// lets act close it (typing, accepting or cancelling as a user would).
QString ShowAndNote(TZdrSaveDialog &dialog, bool &confirmed, const std::function<void(QLineEdit *)> &act) {
  QString offered = QStringLiteral("<not shown>");
  QTimer::singleShot(0, &dialog, [&] {
    QLineEdit *box = NameBox(dialog);
    if (!box) {
      offered = QStringLiteral("<no name box>");
      dialog.reject();
      return;
    }
    offered = box->text();
    act(box);
  });
  confirmed = dialog.Execute();
  return offered;
}

} // namespace

class SaveDialogTest : public QObject {
  Q_OBJECT

private slots:
  void cancelledNameIsNotOfferedAgain();
};

void SaveDialogTest::cancelledNameIsNotOfferedAgain() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  TZdrSaveDialog dialog;
  dialog.setDirectory(folder.path());
  bool confirmed = true;

  const auto typeThenCancel = [&](QLineEdit *box) {
    box->setText(QStringLiteral("typed.txt"));
    dialog.reject();
  };
  QCOMPARE(ShowAndNote(dialog, confirmed, typeThenCancel), QString());
  QVERIFY(!confirmed);
  QVERIFY(dialog.FileName.isEmpty());
  // Shown again after the cancel: the typed name is gone.
  QCOMPARE(ShowAndNote(dialog, confirmed, typeThenCancel), QString());
  QVERIFY(!confirmed);

  const auto typeThenAccept = [&](QLineEdit *box) {
    box->setText(QStringLiteral("chosen.txt"));
    dialog.accept();
  };
  QCOMPARE(ShowAndNote(dialog, confirmed, typeThenAccept), QString());
  QVERIFY(confirmed);
  const QString chosen = QDir(folder.path()).filePath(QStringLiteral("chosen.txt"));
  QCOMPARE(dialog.FileName, chosen);

  // After a confirmed choice the chosen name is offered, also after a
  // later cancel of another typed name.
  QCOMPARE(ShowAndNote(dialog, confirmed, typeThenCancel), QStringLiteral("chosen.txt"));
  QVERIFY(!confirmed);
  QCOMPARE(dialog.FileName, chosen);
  QCOMPARE(ShowAndNote(dialog, confirmed, [&](QLineEdit *) { dialog.reject(); }), QStringLiteral("chosen.txt"));
}

QTEST_MAIN(SaveDialogTest)
#include "SaveDialogTest.moc"
