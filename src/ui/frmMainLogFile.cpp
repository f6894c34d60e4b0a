#include "ui/frmMainLogFile.h"

#include "ui/RunLogView.h"
#include "ui/ZdrMessageBox.h"
#include "ui/ZdrSaveDialog.h"
#include "ui/frmMain.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTextDocument>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The file-type list in the form "description|pattern". Qt takes the
// pattern from the last parentheses of an entry and, asked to hide those,
// shows only the description; its matching ignores letter case. Only the
// description is translated: the pattern is the file system's.
const char *const kLogFileDescription = QT_TRANSLATE_NOOP("TfrmMainForm", "Text File (*.txt)");
const char *const kLogFilePattern = "|*.TXT";

QString QtNameFilter(const QString &filter) {
  const qsizetype bar = filter.indexOf(QLatin1Char('|'));
  return filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QLatin1Char(')');
}

} // namespace

// Made in a few passes over the text box's whole text rather than a string
// per line: the same bytes as the lines one by one, in a fraction of the
// time for a long log. The text box joins its lines with paragraph
// separators (U+2029, E2 80 A9 in UTF-8), and a line never holds one; each
// becomes CR LF in place. Other characters that start with E2 ("€", "…",
// the line separator U+2028) are kept as they are.
QByteArray LogFileBytes(const TRunLogView &log) {
  if (log.IsEmpty())
    return QByteArray();
  QByteArray bytes = log.document()->toRawText().toUtf8();
  char *data = bytes.data();
  const qsizetype size = bytes.size();
  qsizetype read = 0;
  qsizetype write = 0;
  while (read < size) {
    const void *lead = std::memchr(data + read, '\xE2', static_cast<std::size_t>(size - read));
    const qsizetype end = lead ? static_cast<const char *>(lead) - data : size;
    if (write != read)
      std::memmove(data + write, data + read, static_cast<std::size_t>(end - read));
    write += end - read;
    read = end;
    if (read == size)
      break;
    if (read + 2 < size && data[read + 1] == '\x80' && data[read + 2] == '\xA9') {
      data[write++] = '\r';
      data[write++] = '\n';
      read += 3;
    } else {
      data[write++] = data[read++];
    }
  }
  bytes.truncate(write);
  bytes += "\r\n";
  return bytes;
}

QString WriteLogBytes(const QString &path, const QByteArray &bytes) {
  const QByteArray name = QFile::encodeName(path);
  // Without a reader a named pipe would block the program for good;
  // O_NONBLOCK makes it fail instead and changes nothing for files.
  int fd;
  do
    fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return TfrmMainForm::tr("Cannot create file %1").arg(QDir::toNativeSeparators(path));

  ssize_t written;
  do
    written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
  while (written < 0 && errno == EINTR);
  // A failing close may be the first report of a write the file system
  // could not keep.
  const bool closed = ::close(fd) == 0 || errno == EINTR;
  if (written != static_cast<ssize_t>(bytes.size()) || !closed)
    return TfrmMainForm::tr("Stream write error");
  return QString();
}

// Qt's dialog builds its widgets, its icons and a file-system model with a
// scanning thread as it is made: about as much as the rest of the window.
// The window makes it on the first click of Log To File instead of at its
// own creation, and from then on keeps it and shows the same one again.
void TfrmMainForm::CreateSaveDialog() {
  SaveDLG = new TZdrSaveDialog(this);
  SaveDLG->setObjectName(QStringLiteral("SaveDLG"));
  SaveDLG->setDefaultSuffix(QStringLiteral("txt"));
  SaveDLG->setOption(QFileDialog::DontConfirmOverwrite, false);
  SaveDLG->setOption(QFileDialog::HideNameFilterDetails, true);
}

void TfrmMainForm::btnLogToFileClick() {
  if (!SaveDLG)
    CreateSaveDialog();
  SaveDLG->setNameFilter(QtNameFilter(tr(kLogFileDescription) + QLatin1String(kLogFilePattern)));
  if (!SaveDLG->Execute())
    return;
  memData->WriteUnwritten();
  const QString error = WriteLogBytes(SaveDLG->FileName, LogFileBytes(*memData));
  if (!error.isEmpty())
    ShowMessageBox(this, tr("Error Writing Log File"), tr("Unable to write log file: %1").arg(error));
}
