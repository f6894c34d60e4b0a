#include "ui/RunLogView.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <utility>

namespace {

// While a screen reader listens, the text box takes new lines at most this
// often, in milliseconds. Each insert is up to four events for the screen
// reader (the text, the caret or a selection that grows with it, the
// scroll bar), and a trace whose hops time out writes a line every few
// milliseconds: events for each would flood it. A line that follows a
// quiet second shows at once.
constexpr int kWriteEveryMs = 1000;

// The lines a text shows as: a line break of any kind starts a new one.
QStringList ShownLines(const QString &text) {
  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return normalised.split(QLatin1Char('\n'));
}

} // namespace

TRunLogView::TRunLogView(QWidget *parent) : QPlainTextEdit(parent), FAnnouncer(new TZdrAnnouncer(this)) {
  setReadOnly(true);
  // A keyboard caret, as read-only views in editors keep one: the arrow
  // keys move it line by line, which a screen reader reads out, and Shift
  // with them selects.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  verticalScrollBar()->setAccessibleName(tr("Vertical"));
  horizontalScrollBar()->setAccessibleName(tr("Horizontal"));
  setTabChangesFocus(true);
  // The log only grows; an undo history of it would only cost memory.
  setUndoRedoEnabled(false);
  FWriteLater.setSingleShot(true);
  connect(&FWriteLater, &QTimer::timeout, this, &TRunLogView::WriteUnwritten);
}

void TRunLogView::AppendLines(const QStringList &lines) {
  // Heard as it is written, wherever the focus is, line by line as shown.
  for (const QString &line : lines)
    for (const QString &shown : ShownLines(line))
      FAnnouncer->Say(SpokenForm(shown));
  FUnwritten += lines;
  if (FAnnouncer->Listening() && FSinceWrite.isValid() && FSinceWrite.elapsed() < kWriteEveryMs) {
    if (!FWriteLater.isActive())
      FWriteLater.start(static_cast<int>(kWriteEveryMs - FSinceWrite.elapsed()));
    return;
  }
  WriteUnwritten();
}

void TRunLogView::WriteUnwritten() {
  FWriteLater.stop();
  if (FUnwritten.isEmpty())
    return;
  InsertLines(std::exchange(FUnwritten, QStringList()));
  ScrollToNewestLine();
  FSinceWrite.start();
}

QString TRunLogView::SpokenForm(const QString &line) {
  // The frames of dashes and asterisks around the run's own lines are for
  // the eye only.
  static const QRegularExpression frame(QStringLiteral("^[-*\\s]+|[-*\\s]+$"));
  return QString(line).remove(frame);
}

void TRunLogView::InsertLines(const QStringList &lines) {
  QStringList shown;
  for (const QString &line : lines)
    shown += ShownLines(line);

  // Moved outside an edit, a cursor works out its place on the screen,
  // which lays out and shapes the last line once more.
  QTextCursor end(document());
  end.beginEditBlock();
  end.movePosition(QTextCursor::End);
  end.endEditBlock();
  if (shown.size() == 1 && shown.first().isEmpty() && FLineCount > 0) {
    // A blank line alone is taken for a change of the line above it that
    // adds a line, and that makes the text box repaint its whole view. A
    // blank with a character in it, taken out again at once, repaints just
    // the new line.
    end.insertText(QString(QChar(QChar::ParagraphSeparator)) + QLatin1Char(' '));
    end.deletePreviousChar();
    ++FLineCount;
    return;
  }
  // One edit for all of it: the text box then lays out and repaints just the
  // new lines, where a separate new block and text made it repaint its whole
  // view for every line; and a screen reader hears of one insert.
  end.beginEditBlock();
  for (const QString &line : shown) {
    if (FLineCount > 0)
      end.insertBlock();
    end.insertText(line);
    ++FLineCount;
  }
  end.endEditBlock();
}

void TRunLogView::ScrollToNewestLine() {
  // Bring the newest line into view, from its start. Until the text box is
  // first shown its own cursor goes there too (unless the user is
  // selecting), so that a log filled before the window is shown opens at its
  // end, not scrolled to the far right. Once shown, the scroll bars alone do
  // it: moving the cursor made the text box lay out every line at once and
  // keep its glyphs, three times the memory of the text and a third more
  // time per line.
  QTextCursor view = textCursor();
  if (!isVisible() && !view.hasSelection()) {
    view.movePosition(QTextCursor::End);
    view.movePosition(QTextCursor::StartOfBlock);
    setTextCursor(view);
  }
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  horizontalScrollBar()->setValue(0);
}

void TRunLogView::Clear() {
  FWriteLater.stop();
  FUnwritten.clear();
  clear();
  FLineCount = 0;
}

QStringList TRunLogView::Lines() const {
  QStringList lines;
  if (FLineCount > 0) {
    lines.reserve(FLineCount);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
      lines << block.text();
  }
  for (const QString &line : FUnwritten)
    lines += ShownLines(line);
  return lines;
}
