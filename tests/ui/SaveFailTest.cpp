// Log To File where the log cannot be saved: a folder without write
// permission, a file on a read-only file system, a file system that fills
// up during the write, and a device that takes no byte. Each failure shows
// the error box and nothing else; the run log and the window stay exactly
// as they were, and the next save works.
//
// The read-only and the full file system are small tmpfs mounts in a mount
// namespace of this test process alone (made in main, before any thread),
// so they vanish with the process whatever happens. Without that right
// (not root) the folder falls back to one whose mode forbids writing, and
// the cases that need a mount are skipped.

#include "FileFlags.h"
#include "GuiHarness.h"
#include "LogFileBytes.h"
#include "ui/ZdrSaveDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

using namespace ZdrGuiTest;

using namespace ZdrLogFileTest;

namespace {

bool GPrivateMounts = false; // this process has a mount namespace of its own

const QString kCaption = QStringLiteral("Error Writing Log File");
const QString kOldContent = QStringLiteral("the old log, which a refused save must leave alone\r\n");

// A tmpfs of the given size (rounded up to whole pages) on folder, in this
// process's own mount namespace; unmounted on destruction.
class TTmpfs {
public:
  TTmpfs(const QString &folder, const char *size) : FFolder(QFile::encodeName(folder)) {
    const QByteArray options = QByteArray("size=") + size + ",mode=0755";
    FMounted = GPrivateMounts && QDir().mkpath(folder) &&
               ::mount("zdrsavefail", FFolder.constData(), "tmpfs", 0, options.constData()) == 0;
  }
  ~TTmpfs() {
    if (FMounted)
      ::umount2(FFolder.constData(), MNT_DETACH);
  }
  TTmpfs(const TTmpfs &) = delete;
  TTmpfs &operator=(const TTmpfs &) = delete;

  bool Mounted() const { return FMounted; }
  bool MakeReadOnly() { return ::mount(nullptr, FFolder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
  QByteArray FFolder;
  bool FMounted = false;
};

bool SetImmutable(const QString &path, bool on) {
  return ZdrTest::SetImmutable(QFile::encodeName(path).constData(), on);
}

// A folder in which no file can be made: a read-only mount where this
// process may mount, else an immutable folder (root), else one whose mode
// allows no writing (anyone else). Says which, and undoes it on destruction.
class TReadOnlyFolder {
public:
  explicit TReadOnlyFolder(const QString &folder) : FFolder(folder) {
    FTmpfs = std::make_unique<TTmpfs>(folder, "64k");
    if (FTmpfs->Mounted()) {
      FExistingFile = WriteFile(FFolder + QStringLiteral("/kept.txt"), kOldContent.toUtf8());
      if (FExistingFile && FTmpfs->MakeReadOnly()) {
        FHow = QStringLiteral("read-only mount");
        return;
      }
      FExistingFile = false;
    }
    FTmpfs.reset();
    QDir().mkpath(folder);
    if (::geteuid() == 0) {
      if (SetImmutable(folder, true))
        FHow = QStringLiteral("immutable folder");
    } else if (::chmod(QFile::encodeName(folder).constData(), 0555) == 0) {
      FHow = QStringLiteral("folder of mode 0555");
    }
  }
  ~TReadOnlyFolder() {
    if (FHow == QLatin1String("immutable folder"))
      SetImmutable(FFolder, false);
    else if (FHow == QLatin1String("folder of mode 0555"))
      ::chmod(QFile::encodeName(FFolder).constData(), 0755);
  }
  TReadOnlyFolder(const TReadOnlyFolder &) = delete;
  TReadOnlyFolder &operator=(const TReadOnlyFolder &) = delete;

  // Empty when no way worked.
  const QString &How() const { return FHow; }
  // A file that was there before the folder became read-only (mount only).
  bool HasExistingFile() const { return FExistingFile; }

private:
  QString FFolder;
  QString FHow;
  std::unique_ptr<TTmpfs> FTmpfs;
  bool FExistingFile = false;
};

// Everything of the window a save could disturb.
struct TWindowState {
  QStringList Log;
  QStringList History;
  QString AddressText;
  QList<bool> Enabled;
  bool CancelVisible = false;
  int ScrollPosition = 0;

  bool operator==(const TWindowState &) const = default;
};

TWindowState StateOf(const TWindowHarness &h) {
  TWindowState state;
  state.Log = h.Log();
  state.History = h.History();
  state.AddressText = h.Address()->currentText();
  for (const char *name : {"btnPing", "btnTraceRoute", "btnCancel", "btnClear", "btnLogToFile"})
    state.Enabled << h.Button(name)->isEnabled();
  state.Enabled << h.Address()->isEnabled() << h.Window->mnuFile->isEnabled() << h.Window->mnuHelp->isEnabled()
                << h.Window->mnuExit->isEnabled() << h.Window->memData->isEnabled();
  state.CancelVisible = h.Button("btnCancel")->isVisible();
  state.ScrollPosition = h.Window->memData->verticalScrollBar()->value();
  return state;
}

} // namespace

class TSaveFailTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TWindowHarness> FHarness;

  QString InDir(const QString &name) const { return FDir->filePath(name); }

  // The user picks path in the save dialog and confirms.
  void SaveTo(const QString &path) {
    TZdrSaveDialog::SetExecuteHook([path](TZdrSaveDialog &) -> std::optional<QString> { return path; });
    QTest::mouseClick(FHarness->Button("btnLogToFile"), Qt::LeftButton);
    TZdrSaveDialog::SetExecuteHook({});
  }

private slots:
  void init() {
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FHarness = std::make_unique<TWindowHarness>();
    TWindowHarness &h = *FHarness;
    h.Net.AddHost(QStringLiteral("example.test"), QStringLiteral("192.0.2.7"));
    h.Net.AddReverse(QStringLiteral("192.0.2.7"), QStringLiteral("example.test"));
    h.Net.AddRoute(QStringLiteral("192.0.2.7"), {}, {TIdSimNetwork::EchoReply, 7});
    QVERIFY(h.Show());
    // Some history, and a log long enough to scroll and to overflow the
    // small file system: a ping, and a trace whose hundred hops time out.
    h.Ping(QStringLiteral("example.test"));
    h.TraceRoute(QStringLiteral("198.51.100.9"));
    QVERIFY(h.Log().size() > 100);
  }
  void cleanup() {
    TZdrSaveDialog::SetExecuteHook({});
    FHarness.reset();
    FDir.reset();
  }

  void unwritable_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // after "Unable to write log file: "; %1 is the path
    QTest::newRow("new file in a folder without write permission") << "folder"
                                                                   << "Cannot create file %1";
    QTest::newRow("existing file on a read-only file system") << "read-only fs"
                                                              << "Cannot create file %1";
    QTest::newRow("file system full during the write") << "full fs"
                                                       << "Stream write error";
    QTest::newRow("device that takes no byte (/dev/full)") << "device full"
                                                           << "Stream write error";
  }
  void unwritable() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TWindowHarness &h = *FHarness;

    std::unique_ptr<TReadOnlyFolder> readOnly;
    std::unique_ptr<TTmpfs> small;
    QString path;
    if (kind == "folder" || kind == "read-only fs") {
      readOnly = std::make_unique<TReadOnlyFolder>(InDir("locked"));
      if (readOnly->How().isEmpty())
        QSKIP("No way to make a folder without write permission here");
      if (kind == "read-only fs" && !readOnly->HasExistingFile())
        QSKIP("Needs a read-only mount: run as root");
      qInfo("Folder without write permission: %s", qPrintable(readOnly->How()));
      path = InDir(kind == "folder" ? "locked/run.txt" : "locked/kept.txt");
    } else if (kind == "full fs") {
      // One page of room for a log of several pages, over an old file.
      small = std::make_unique<TTmpfs>(InDir("small"), "4k");
      if (!small->Mounted())
        QSKIP("Needs a tmpfs mount of its own: run as root");
      path = InDir("small/run.txt");
      QVERIFY(WriteFile(path, kOldContent.toUtf8()));
      QVERIFY(Expected(h.Log()).size() > 4096);
    } else {
      if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("No /dev/full on this system");
      path = QStringLiteral("/dev/full");
    }

    const TWindowState before = StateOf(h);
    SaveTo(path);
    if (message.contains(QLatin1String("%1")))
      message = message.arg(path);
    QCOMPARE(h.MessageBoxes, QStringList{kCaption + "|Unable to write log file: " + message});
    QVERIFY(StateOf(h) == before);

    if (kind == "folder")
      QVERIFY(!QFile::exists(path));
    if (kind == "read-only fs")
      QCOMPARE(ReadFile(path), kOldContent.toUtf8());
    if (kind == "full fs") {
      // Closed with what fitted: the start of the log, the old text gone.
      const QByteArray kept = ReadFile(path);
      QVERIFY(!kept.isEmpty());
      QVERIFY(kept.size() < Expected(before.Log).size());
      QVERIFY(Expected(before.Log).startsWith(kept));
    }

    // The next save, somewhere it can go, holds the unchanged log.
    h.MessageBoxes.clear();
    SaveTo(InDir("good.txt"));
    QCOMPARE(h.MessageBoxes, QStringList());
    QCOMPARE(ReadFile(InDir("good.txt")), Expected(before.Log));
    QVERIFY(StateOf(h) == before);

    // And once there is room again, the same path takes the whole log.
    if (kind == "full fs") {
      QVERIFY(QFile::remove(InDir("good.txt")));
      small.reset();
      small = std::make_unique<TTmpfs>(InDir("small"), "1m");
      QVERIFY(small->Mounted());
      SaveTo(path);
      QCOMPARE(h.MessageBoxes, QStringList());
      QCOMPARE(ReadFile(path), Expected(before.Log));
    }
  }

  // After a refused save the window goes on as before: a new run, and its
  // log saved.
  void windowWorksAfterFailure() {
    TWindowHarness &h = *FHarness;
    SaveTo(QStringLiteral("/dev/full"));
    QCOMPARE(h.MessageBoxes.size(), 1);
    h.MessageBoxes.clear();

    QTest::mouseClick(h.Button("btnClear"), Qt::LeftButton);
    h.Ping(QStringLiteral("example.test"));
    QCOMPARE(h.Log().size(), 10);
    QCOMPARE(h.Log().first(), QStringLiteral("---------- Beginning Ping for example.test [192.0.2.7] ----------"));
    SaveTo(InDir("after.txt"));
    QCOMPARE(h.MessageBoxes, QStringList());
    QCOMPARE(ReadFile(InDir("after.txt")), Expected(h.Log()));
  }
};

// A mount namespace of its own, made while the process has one thread
// (threads share their file-system view, and Qt may start some), keeps the
// test's mounts away from the rest of the machine.
int main(int argc, char **argv) {
  GPrivateMounts = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  QApplication application(argc, argv);
  TSaveFailTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "SaveFailTest.moc"
