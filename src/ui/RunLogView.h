#pragma once

#include "ui/ZdrAnnouncer.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>

// The run log on screen: a read-only text box whose lines are only ever
// appended, one per call, or all cleared. An empty string appends a blank
// line and a string with a line break two lines. The view follows the
// newest line, from its start.
class TRunLogView : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TRunLogView(QWidget *parent = nullptr);

  // Appends each entry as one line, as the calls would one by one, and then
  // scrolls once, to the last of them. While a screen reader listens, the
  // lines of a quick succession of calls go into the text box together, a
  // moment later (see WriteUnwritten).
  void AppendLines(const QStringList &lines);
  // Removes every line.
  void Clear();
  // Puts lines that wait for their moment into the text box now.
  void WriteUnwritten();

  // The lines, in order, those still waiting included; an empty log has
  // none.
  QStringList Lines() const;
  bool IsEmpty() const { return FLineCount == 0 && FUnwritten.isEmpty(); }

  // What speaks the lines as they come.
  TZdrAnnouncer *Announcer() const { return FAnnouncer; }

  // What a screen reader says for a line of the log: the line without its
  // frame; empty for a blank line or a frame alone.
  static QString SpokenForm(const QString &line);

private:
  void InsertLines(const QStringList &lines);
  void ScrollToNewestLine();

  TZdrAnnouncer *FAnnouncer;
  // Lines handed over but not yet in the text box, and since when the text
  // box has had none.
  QStringList FUnwritten;
  QTimer FWriteLater;
  QElapsedTimer FSinceWrite;
  // The text box cannot tell one empty line from none.
  int FLineCount = 0;
};
