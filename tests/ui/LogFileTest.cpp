// Log To File through the real main window: the save dialog as the window
// sets it up, the bytes of the file, and the error box.

#include "FileFlags.h"
#include "LogFileBytes.h"
#include "sim/IdSimNetwork.h"
#include "ui/RunLogView.h"
#include "ui/ZdrMessageBox.h"
#include "ui/ZdrSaveDialog.h"
#include "ui/frmMain.h"
#include "ui/frmMainLogFile.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>

using namespace ZdrLogFileTest;

namespace {

const QString kCaption = QStringLiteral("Error Writing Log File");

// Runs action on the next modal window of the given class once it is up,
// from the event loop that its exec() runs. Gives up after about five
// seconds and records that in failed.
void OnNextModal(const char *className, std::function<void(QWidget *)> action, bool *failed, int triesLeft = 500) {
  QTimer::singleShot(triesLeft == 500 ? 0 : 10, [=] {
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->inherits(className) && modal->isVisible())
      action(modal);
    else if (triesLeft > 0)
      OnNextModal(className, action, failed, triesLeft - 1);
    else
      *failed = true;
  });
}

// The user types name into the save dialog and presses Enter.
void TypeName(QWidget *dialog, const QString &name) {
  auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
  edit->setText(name);
  QTest::keyClick(edit, Qt::Key_Return);
}

// Makes a file that even root cannot open for writing: immutable where the
// file system allows it (as root), read-only by mode for everyone else.
// Undone on destruction so the temporary folder can go.
class TReadOnlyFile {
public:
  explicit TReadOnlyFile(const QString &path) : FPath(QFile::encodeName(path)) {
    if (::geteuid() != 0) {
      FWorks = ::chmod(FPath.constData(), 0444) == 0;
      return;
    }
    FWorks = SetImmutable(true);
  }
  ~TReadOnlyFile() {
    if (FWorks && ::geteuid() == 0)
      SetImmutable(false);
  }
  TReadOnlyFile(const TReadOnlyFile &) = delete;
  TReadOnlyFile &operator=(const TReadOnlyFile &) = delete;
  bool Works() const { return FWorks; }

private:
  bool SetImmutable(bool on) { return ZdrTest::SetImmutable(FPath.constData(), on); }
  QByteArray FPath;
  bool FWorks = false;
};

} // namespace

class TLogFileTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TIdSimNetwork> FNet;
  std::unique_ptr<TfrmMainForm> FWindow;
  std::unique_ptr<QTemporaryDir> FDir;
  QStringList FBoxes; // caption|text of every message box shown
  bool FModalMissing = false;

  QString InDir(const QString &name) const { return FDir->filePath(name); }

  // Stands in for the user in front of the dialog: chooses path, or
  // cancels when it is empty. Keeps the dialog's settings for a look.
  void ChooseWithoutDialog(const QString &path) {
    TZdrSaveDialog::SetExecuteHook([path](TZdrSaveDialog &) -> std::optional<QString> {
      if (path.isEmpty())
        return std::nullopt;
      return path;
    });
  }

  void ClickLogToFile() { QTest::mouseClick(FWindow->btnLogToFile, Qt::LeftButton); }

  // A finished ping of example.test: a run log of several lines ending in
  // a blank one.
  void PingExample() {
    FWindow->cmbAddress->setEditText(QStringLiteral("example.test"));
    QTest::mouseClick(FWindow->btnPing, Qt::LeftButton);
  }

private slots:
  void init() {
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FNet = std::make_unique<TIdSimNetwork>();
    FNet->AddHost(QStringLiteral("example.test"), QStringLiteral("192.0.2.7"));
    FNet->AddReverse(QStringLiteral("192.0.2.7"), QStringLiteral("example.test"));
    FNet->AddRoute(QStringLiteral("192.0.2.7"), {}, {TIdSimNetwork::EchoReply, 12});
    FBoxes.clear();
    FModalMissing = false;
    SetMessageBoxHook([this](const QString &caption, const QString &text) { FBoxes << caption + '|' + text; });
    FWindow = std::make_unique<TfrmMainForm>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
  }
  void cleanup() {
    TZdrSaveDialog::SetExecuteHook({});
    FWindow.reset();
    SetMessageBoxHook({});
    FNet.reset();
    FDir.reset();
    QVERIFY(!FModalMissing);
  }

  // The dialog belongs to the window and the same one is shown on every
  // click; the click sets the filter before every showing; the other
  // settings stay as the window made them.
  void dialogSettings() {
    int showings = 0;
    QStringList offered;
    QList<TZdrSaveDialog *> shownDialogs;
    TZdrSaveDialog::SetExecuteHook([&](TZdrSaveDialog &shown) -> std::optional<QString> {
      ++showings;
      offered << shown.FileName;
      shownDialogs << &shown;
      [&] {
        QCOMPARE(&shown, FWindow->SaveDLG);
        QCOMPARE(FWindow->findChild<TZdrSaveDialog *>(QStringLiteral("SaveDLG")), &shown);
        QCOMPARE(FWindow->findChildren<QFileDialog *>().size(), 1);
        QCOMPARE(shown.nameFilters(), QStringList{"Text File (*.txt) (*.TXT)"});
        QVERIFY(shown.testOption(QFileDialog::HideNameFilterDetails));
        QCOMPARE(shown.defaultSuffix(), QString("txt"));
        QCOMPARE(shown.acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(shown.fileMode(), QFileDialog::AnyFile);
        QVERIFY(!shown.testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(!shown.testOption(QFileDialog::ReadOnly));
        QVERIFY(shown.testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(shown.isSizeGripEnabled());
        QCOMPARE(shown.windowModality(), Qt::ApplicationModal);
        // No title or folder of its own: what Qt's save dialog starts with.
        QFileDialog plain;
        plain.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(shown.windowTitle(), plain.windowTitle());
      }();
      return showings == 1 ? InDir("first.txt") : std::optional<QString>();
    });
    ClickLogToFile();
    QVERIFY(FWindow->SaveDLG);
    FWindow->SaveDLG->setNameFilter(QStringLiteral("Anything (*)"));
    ClickLogToFile();
    QCOMPARE(showings, 2);
    QCOMPARE(shownDialogs, (QList<TZdrSaveDialog *>{FWindow->SaveDLG, FWindow->SaveDLG}));
    QCOMPARE(offered, (QStringList{QString(), InDir("first.txt")}));
    QVERIFY(FBoxes.isEmpty());
  }

  // The real dialog: the one filter entry shows its description and lists
  // the files whose names end in .txt in any letter case.
  void dialogListsTextFilesIgnoringCase() {
    for (const char *name : {"a.txt", "B.TXT", "c.Txt", "d.log", "e.txt.bak"})
      QVERIFY(WriteFile(InDir(name), "x"));
    QStringList listed;
    QString shownFilter;
    OnNextModal(
        "QFileDialog",
        [&](QWidget *modal) {
          auto *dialog = static_cast<QFileDialog *>(modal);
          dialog->setDirectory(FDir->path());
          shownFilter = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))->currentText();
          auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
          QTRY_VERIFY_WITH_TIMEOUT(view->model()->rowCount(view->rootIndex()) >= 3, 5000);
          QTest::qWait(50); // let the folder's listing settle
          for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
          dialog->reject();
        },
        &FModalMissing);
    ClickLogToFile();
    listed.sort(Qt::CaseInsensitive);
    QCOMPARE(shownFilter, QString("Text File (*.txt)"));
    QCOMPARE(listed, (QStringList{"a.txt", "B.TXT", "c.Txt"}));
  }

  void cancelWritesNothingAndShowsNothing() {
    PingExample();
    const QStringList log = FWindow->RunLogLines();
    OnNextModal(
        "QFileDialog",
        [&](QWidget *modal) {
          static_cast<QFileDialog *>(modal)->setDirectory(FDir->path());
          modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("run"));
          static_cast<QFileDialog *>(modal)->reject();
        },
        &FModalMissing);
    ClickLogToFile();
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files), QStringList());
    QVERIFY(FBoxes.isEmpty());
    QCOMPARE(FWindow->RunLogLines(), log);
  }

  // A name without an extension gets .txt; one with an extension is kept.
  // The next showing offers the full path chosen.
  void typedNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("run") << "run"
                         << "run.txt";
    QTest::newRow("run.log") << "run.log"
                             << "run.log";
    QTest::newRow("RUN.TXT") << "RUN.TXT"
                             << "RUN.TXT";
  }
  void typedNames() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    PingExample();
    OnNextModal(
        "QFileDialog",
        [&](QWidget *modal) {
          static_cast<QFileDialog *>(modal)->setDirectory(FDir->path());
          TypeName(modal, typed);
        },
        &FModalMissing);
    ClickLogToFile();
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files), QStringList{saved});
    QCOMPARE(ReadFile(InDir(saved)), Expected(FWindow->RunLogLines()));
    QVERIFY(FBoxes.isEmpty());

    QString offeredName;
    QStringList offeredFiles;
    OnNextModal(
        "QFileDialog",
        [&](QWidget *modal) {
          auto *dialog = static_cast<QFileDialog *>(modal);
          offeredName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
          offeredFiles = dialog->selectedFiles();
          dialog->reject();
        },
        &FModalMissing);
    ClickLogToFile();
    QCOMPARE(offeredName, saved);
    QCOMPARE(offeredFiles, QStringList{InDir(saved)});
  }

  // Replacing an existing file takes the user's yes; no keeps the dialog
  // open and the file as it was.
  void replacingAsksFirst() {
    PingExample();
    const QString path = InDir("old.txt");
    QVERIFY(WriteFile(path, "old"));
    OnNextModal(
        "QFileDialog",
        [&](QWidget *modal) {
          static_cast<QFileDialog *>(modal)->setDirectory(FDir->path());
          OnNextModal(
              "QMessageBox",
              [&](QWidget *box) {
                static_cast<QMessageBox *>(box)->button(QMessageBox::No)->click();
                QTimer::singleShot(0, modal, [&, modal] {
                  QVERIFY(modal->isVisible());
                  QCOMPARE(ReadFile(path), QByteArray("old"));
                  OnNextModal(
                      "QMessageBox",
                      [](QWidget *again) { static_cast<QMessageBox *>(again)->button(QMessageBox::Yes)->click(); },
                      &FModalMissing);
                  TypeName(modal, "old.txt");
                });
              },
              &FModalMissing);
          TypeName(modal, "old.txt");
        },
        &FModalMissing);
    ClickLogToFile();
    QCOMPARE(ReadFile(path), Expected(FWindow->RunLogLines()));
    QVERIFY(FBoxes.isEmpty());
  }

  // A folder that does not exist is refused inside the dialog.
  void missingFolderRefusedByDialog() {
    bool warned = false;
    OnNextModal(
        "QFileDialog",
        [&](QWidget *modal) {
          static_cast<QFileDialog *>(modal)->setDirectory(FDir->path());
          OnNextModal(
              "QMessageBox",
              [&](QWidget *box) {
                warned = true;
                static_cast<QMessageBox *>(box)->accept();
                QTimer::singleShot(0, modal, [&, modal] {
                  QVERIFY(modal->isVisible());
                  static_cast<QFileDialog *>(modal)->reject();
                });
              },
              &FModalMissing);
          TypeName(modal, InDir("nowhere/run"));
        },
        &FModalMissing);
    ClickLogToFile();
    QVERIFY(warned);
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(FBoxes.isEmpty());
  }

  // The file holds the run log byte for byte and nothing else: at start,
  // after a run, after Clear Data, and over a longer file.
  void fileHoldsTheRunLog() {
    const QString path = InDir("log.txt");
    ChooseWithoutDialog(path);
    ClickLogToFile();
    QCOMPARE(ReadFile(path), QByteArray());

    QVERIFY(WriteFile(path, QByteArray(10000, 'x')));
    PingExample();
    const QStringList log = FWindow->RunLogLines();
    QVERIFY(log.size() > 3);
    QCOMPARE(log.last(), QString());
    ClickLogToFile();
    const QByteArray bytes = ReadFile(path);
    QCOMPARE(bytes, Expected(log));
    QCOMPARE(bytes.count("\r\n"), log.size());
    QVERIFY(bytes.endsWith("\r\n\r\n")); // the closing blank line
    QCOMPARE(FWindow->RunLogLines(), log);

    QTest::mouseClick(FWindow->btnClear, Qt::LeftButton);
    ClickLogToFile();
    QCOMPARE(ReadFile(path), QByteArray());
    QVERIFY(FBoxes.isEmpty());
  }

  // The bytes of the file for a run log, through what Log To File uses:
  // the log's bytes, written over an existing longer file. "€", "…" and the
  // line separator U+2028 start with the same byte as the separator the text
  // box keeps between lines, and must come through unchanged.
  void logFileBytes_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty log") << QStringList() << QByteArray();
    QTest::newRow("one blank line") << QStringList{""} << QByteArray("\r\n");
    QTest::newRow("three lines") << QStringList{"first", "", "third line"} << QByteArray("first\r\n\r\nthird line\r\n");
    QTest::newRow("typed host outside ASCII")
        << QStringList{QString::fromUtf8("Ping for h\xc3\xb4te")} << QByteArray("Ping for h\xc3\xb4te\r\n");
    QTest::newRow("euro sign") << QStringList{QString::fromUtf8("a\xe2\x82\xac"), QString::fromUtf8("\xe2\x82\xac")}
                               << QByteArray("a\xe2\x82\xac\r\n\xe2\x82\xac\r\n");
    QTest::newRow("ellipsis") << QStringList{QString::fromUtf8("wait\xe2\x80\xa6"), ""}
                              << QByteArray("wait\xe2\x80\xa6\r\n\r\n");
    QTest::newRow("line separator U+2028")
        << QStringList{QString::fromUtf8("one\xe2\x80\xa8two"), "end"} << QByteArray("one\xe2\x80\xa8two\r\nend\r\n");
  }
  void logFileBytes() {
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    TRunLogView log;
    log.AppendLines(lines);
    QCOMPARE(log.Lines(), lines);
    const QString path = InDir("out.txt");
    QVERIFY(WriteFile(path, QByteArray(4096, 'o')));
    QCOMPARE(WriteLogBytes(path, LogFileBytes(log)), QString());
    QCOMPARE(ReadFile(path), bytes);
    QCOMPARE(Expected(lines), bytes);
  }

  // A file that cannot be created: the box names it, the old file stays as
  // it was, the window is as before and a new save works.
  void cannotCreateFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only file") << "read-only";
    QTest::newRow("folder chosen as the file") << "folder";
    QTest::newRow("folder that does not exist") << "missing folder";
    // Would otherwise wait for a reader for good.
    QTest::newRow("named pipe without a reader") << "pipe";
  }
  void cannotCreateFile() {
    QFETCH(QString, kind);
    PingExample();
    const QStringList log = FWindow->RunLogLines();

    QString path = InDir("locked.txt");
    std::unique_ptr<TReadOnlyFile> readOnly;
    if (kind == "read-only") {
      QVERIFY(WriteFile(path, "keep me"));
      readOnly = std::make_unique<TReadOnlyFile>(path);
      if (!readOnly->Works())
        QSKIP("This file system cannot make a file that root may not write (no immutable flag)");
      // Through the real dialog, confirming the replacement.
      OnNextModal(
          "QFileDialog",
          [&](QWidget *modal) {
            static_cast<QFileDialog *>(modal)->setDirectory(FDir->path());
            OnNextModal(
                "QMessageBox", [](QWidget *box) { static_cast<QMessageBox *>(box)->button(QMessageBox::Yes)->click(); },
                &FModalMissing);
            TypeName(modal, "locked.txt");
          },
          &FModalMissing);
    } else if (kind == "folder") {
      path = InDir("folder");
      QVERIFY(QDir().mkpath(path));
      ChooseWithoutDialog(path);
    } else if (kind == "pipe") {
      path = InDir("pipe");
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
      ChooseWithoutDialog(path);
    } else {
      path = InDir("gone/run.txt");
      ChooseWithoutDialog(path);
    }
    ClickLogToFile();

    QCOMPARE(FBoxes, QStringList{kCaption + "|Unable to write log file: Cannot create file " + path});
    if (kind == "read-only")
      QCOMPARE(ReadFile(path), QByteArray("keep me"));
    QCOMPARE(FWindow->RunLogLines(), log);
    QVERIFY(FWindow->btnLogToFile->isEnabled());
    QVERIFY(FWindow->btnPing->isEnabled());

    FBoxes.clear();
    TZdrSaveDialog::SetExecuteHook({});
    ChooseWithoutDialog(InDir("good.txt"));
    ClickLogToFile();
    QVERIFY(FBoxes.isEmpty());
    QCOMPARE(ReadFile(InDir("good.txt")), Expected(log));
  }

  // Fewer bytes written than the text holds: a full device.
  void streamWriteError() {
    if (!QFile::exists(QStringLiteral("/dev/full")))
      QSKIP("No /dev/full on this system");
    PingExample();
    const QStringList log = FWindow->RunLogLines();
    ChooseWithoutDialog(QStringLiteral("/dev/full"));
    ClickLogToFile();
    QCOMPARE(FBoxes, QStringList{kCaption + "|Unable to write log file: Stream write error"});
    QCOMPARE(FWindow->RunLogLines(), log);
    QVERIFY(FWindow->btnLogToFile->isEnabled());
  }

  // Log To File is disabled while a run is under way and back afterwards.
  void disabledDuringRun() {
    QList<bool> enabledDuringEchoes;
    FNet->OnSend = [&](const TIdSimNetwork::TSent &) { enabledDuringEchoes << FWindow->btnLogToFile->isEnabled(); };
    PingExample();
    FNet->OnSend = nullptr;
    QCOMPARE(enabledDuringEchoes, (QList<bool>{false, false, false, false}));
    QVERIFY(FWindow->btnLogToFile->isEnabled());
  }
};

QTEST_MAIN(TLogFileTest)
#include "LogFileTest.moc"
