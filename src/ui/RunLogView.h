#pragma once

#include "ui/ZdrAnnouncer.h"

#include <QPlainTextEdit>
#include <QStringList>

// The run log on screen: a read-only text box whose lines are only ever
// appended, one per call, or all cleared. An empty string appends a blank
// line and a string with a line break two lines. The view follows the
// newest line, from its start.
class TRunLogView : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TRunLogView(QWidget *parent = nullptr);

  // Appends each entry as one line, as the calls would one by one, and then
  // scrolls once, to the last of them.
  void AppendLines(const QStringList &lines);
  // Removes every line.
  void Clear();

  // The lines, in order; an empty log has none.
  QStringList Lines() const;
  bool IsEmpty() const { return FLineCount == 0; }

  // What a screen reader says for a line of the log: the line without its
  // frame; empty for a blank line or a frame alone.
  static QString SpokenForm(const QString &line);

private:
  void InsertLine(const QString &text);
  void ScrollToNewestLine();

  TZdrAnnouncer *FAnnouncer;
  // The text box cannot tell one empty line from none.
  int FLineCount = 0;
};
