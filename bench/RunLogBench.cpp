// The run log as it grows, and saving a big one, each set against the bare
// text box or a bare write in the same run.

#include "BenchSupport.h"

#include "ui/ZdrMessageBox.h"
#include "ui/ZdrSaveDialog.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <fcntl.h>
#include <unistd.h>

namespace ZdrBench {
namespace {

// Lines appended in the timed stretch that brings a log to its size.
constexpr int kTimedLines = 500;
// Events are processed every so many lines while a log is filled, as the
// runs do between echoes.
constexpr int kLinesPerPump = 100;

// What the window's reply handler gets for an echo that timed out: its line
// needs no name lookup, so only the run log's own work is measured.
TReplyStatus TimedOutReply() {
  TReplyStatus status;
  status.ReplyAddress = QStringLiteral("0.0.0.0");
  status.ReplyKind = rkTimedOut;
  status.RoundTripMs = 5000;
  return status;
}

// A run log under measurement: the main window, fed through its reply
// handler, or a bare text box set up like the window's, fed with the same
// line by its own append.
class TLog {
public:
  virtual ~TLog() = default;
  virtual void Append() = 0;
  virtual QPlainTextEdit &Edit() = 0;
};

class TWindowLog : public TLog {
public:
  TWindowLog() : FReply(TimedOutReply()) {
    FWindow.show();
    QCoreApplication::processEvents();
  }
  void Append() override { FWindow.idICMP->OnReply(FWindow.idICMP, FReply); }
  QPlainTextEdit &Edit() override { return *FWindow.memData; }
  TfrmMainForm &Window() { return FWindow; }

private:
  TfrmMainForm FWindow;
  TReplyStatus FReply;
};

class TBareLog : public TLog {
public:
  TBareLog(const QString &line, const QFont &font, const QSize &size) : FLine(line) {
    FEdit.resize(size);
    FEdit.setFont(font);
    FEdit.setReadOnly(true);
    FEdit.setLineWrapMode(QPlainTextEdit::NoWrap);
    FEdit.setUndoRedoEnabled(false);
    FEdit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FEdit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FEdit.show();
    QCoreApplication::processEvents();
  }
  void Append() override { FEdit.appendPlainText(FLine); }
  QPlainTextEdit &Edit() override { return FEdit; }

private:
  QString FLine;
  QPlainTextEdit FEdit;
};

// The newest line is in view and the view is scrolled to the end.
bool ShowsNewestLine(QPlainTextEdit &edit) {
  QCoreApplication::processEvents();
  const QScrollBar *bar = edit.verticalScrollBar();
  QTextCursor last(edit.document()->lastBlock());
  const QRect place = edit.cursorRect(last);
  return bar->value() == bar->maximum() && edit.viewport()->rect().contains(place);
}

struct TGrowth {
  double NsPerLine = 0;
  double BytesPerLine = 0;
  bool Scrolled = false;
};

// Fills the log to `lines` lines; the last kTimedLines are timed, together
// with the events they leave behind.
TGrowth Grow(TLog &log, int lines) {
  QCoreApplication::processEvents();
  const std::int64_t heap0 = HeapInUseBytes();
  const int untimed = lines - kTimedLines;
  for (int k = 1; k <= untimed; ++k) {
    log.Append();
    if (k % kLinesPerPump == 0)
      QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  const std::int64_t start = MonotonicNs();
  for (int k = 1; k <= kTimedLines; ++k) {
    log.Append();
    if (k % kLinesPerPump == 0)
      QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  const std::int64_t end = MonotonicNs();
  TGrowth growth;
  growth.NsPerLine = double(end - start) / kTimedLines;
  growth.BytesPerLine = double(HeapInUseBytes() - heap0) / lines;
  growth.Scrolled = ShowsNewestLine(log.Edit());
  return growth;
}

bool WriteAll(const QString &path, const QByteArray &bytes) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0)
    return false;
  const ssize_t written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
  return ::close(fd) == 0 && written == bytes.size();
}

} // namespace

void BenchRunLog(TTable &table, const TOptions &options) {
  // The bare text box gets the very line the window writes, in the window's
  // font and at its size.
  QString line;
  QFont font;
  QSize editSize;
  {
    TWindowLog probe;
    probe.Append();
    line = probe.Window().RunLogLines().value(0);
    font = probe.Edit().font();
    editSize = probe.Edit().size();
  }

  struct TSize {
    int Lines;
    int Reps;
  };
  const TSize sizes[] = {{1000, options.Reps * 3}, {10000, options.Reps}, {100000, std::max(3, options.Reps / 2)}};
  double oursAtSmallest = 0;
  bool allScrolled = true;
  for (const TSize &target : sizes) {
    std::vector<double> oursNs, bareNs, ratios, oursBytes, bareBytes;
    for (int rep = 0; rep < target.Reps; ++rep) {
      TGrowth ours, bare;
      for (int half = 0; half < 2; ++half) {
        const bool oursNow = (half == 0) == (rep % 2 == 0);
        if (oursNow) {
          TWindowLog log;
          ours = Grow(log, target.Lines);
        } else {
          TBareLog log(line, font, editSize);
          bare = Grow(log, target.Lines);
        }
      }
      allScrolled = allScrolled && ours.Scrolled;
      oursNs.push_back(ours.NsPerLine);
      bareNs.push_back(bare.NsPerLine);
      ratios.push_back(ours.NsPerLine / bare.NsPerLine);
      oursBytes.push_back(ours.BytesPerLine);
      bareBytes.push_back(bare.BytesPerLine);
    }
    const double ratio = Median(ratios);
    const double ours = Median(oursNs);
    if (target.Lines == sizes[0].Lines)
      oursAtSmallest = ours;
    const std::string at = std::to_string(target.Lines) + " lines";
    table.Add({"3", "Run log at " + at + ": time per line, us", Fixed(ours / 1000, 2),
               Fixed(Median(bareNs) / 1000, 2) + " (bare text box)", Fixed(ratio, 2) + "x", "<= 1.2x",
               Verdict(ratio <= 1.2)});
    const double memoryRatio = Median(oursBytes) / Median(bareBytes);
    table.Add({"3", "Run log at " + at + ": heap per line, bytes", Fixed(Median(oursBytes), 0),
               Fixed(Median(bareBytes), 0) + " (bare text box)", Fixed(memoryRatio, 2) + "x", "", ""});
    if (target.Lines == sizes[2].Lines) {
      const double growth = ours / oursAtSmallest;
      table.Add({"3", "Run log: time per line at 100000 lines against 1000 lines", Fixed(ours / 1000, 2),
                 Fixed(oursAtSmallest / 1000, 2) + " (at 1000)", Fixed(growth, 2) + "x", "<= 1.3x",
                 Verdict(growth <= 1.3)});
    }
  }
  table.Add({"3", "Run log scrolled to the newest line after every stretch", allScrolled ? "yes" : "no", "", "", "yes",
             Verdict(allScrolled)});
}

void BenchSaveLog(TTable &table, const TOptions &options) {
  constexpr int kLines = 100000;
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zdr-bench-XXXXXX"));
  const QString oursPath = folder.filePath(QStringLiteral("ours.txt"));
  const QString barePath = folder.filePath(QStringLiteral("bare.txt"));

  QStringList errors;
  const TMessageBoxHook previousBox =
      SetMessageBoxHook([&](const QString &caption, const QString &text) { errors << caption + ": " + text; });
  const TSaveDialogHook previousDialog =
      TZdrSaveDialog::SetExecuteHook([&](TZdrSaveDialog &) -> std::optional<QString> { return oursPath; });

  {
    TWindowLog log;
    for (int k = 1; k <= kLines; ++k) {
      log.Append();
      if (k % 1000 == 0)
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    auto *save = log.Window().findChild<QPushButton *>(QStringLiteral("btnLogToFile"));

    save->click();
    QFile written(oursPath);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    written.close();
    QCoreApplication::processEvents();

    std::vector<double> ours, bare, ratios;
    for (int rep = 0; rep < options.Reps * 2; ++rep) {
      std::int64_t oursNs = 0, bareNs = 0;
      for (int half = 0; half < 2; ++half) {
        const bool oursNow = (half == 0) == (rep % 2 == 0);
        const std::int64_t start = MonotonicNs();
        if (oursNow)
          save->click();
        else if (!WriteAll(barePath, bytes))
          errors << QStringLiteral("the bare write failed");
        (oursNow ? oursNs : bareNs) = MonotonicNs() - start;
      }
      ours.push_back(oursNs / 1e6);
      bare.push_back(bareNs / 1e6);
      ratios.push_back(double(oursNs) / double(bareNs));
    }
    const double ratio = Median(ratios);
    table.Add({"4", "Save 100000 lines (" + Fixed(bytes.size() / 1e6, 1) + " MB), ms", Fixed(Median(ours), 2),
               Fixed(Median(bare), 2) + " (bare write)", Fixed(ratio, 2) + "x", "<= 2x", Verdict(ratio <= 2.0)});
    if (bytes.count('\n') != kLines)
      table.Note("Item 4: the saved file holds " + std::to_string(bytes.count('\n')) + " lines, not 100000.");
  }
  TZdrSaveDialog::SetExecuteHook(previousDialog);
  SetMessageBoxHook(previousBox);
  for (const QString &error : errors)
    table.Note("Item 4: " + error.toStdString());
}

} // namespace ZdrBench
