#pragma once

// Hostile texts for the address box, shared by the test on the simulated
// network (exact run logs) and the one on the real resolver (structure of
// the run log). Each text goes through Ping and through TraceRoute.

#include "sockets/IdStack.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace ZdrBadInput {

// What the simulated network, whose resolver knows no name at all, makes
// of a text.
enum class TSimOutcome {
  Blank,         // the message box, nothing else
  NotFound,      // the resolver's 11001 on the first echo
  SilentDotted,  // taken as a dotted address: no bracket, every echo times out
  SilentLoopback // "LOCALHOST" in any letter case: bracketed 127.0.0.1, silent
};

struct TCase {
  const char *Name;
  QString Text;
  TSimOutcome Sim;
};

inline QString Chars(std::initializer_list<char16_t> codes) {
  QString text;
  for (char16_t code : codes)
    text += QChar(code);
  return text;
}

inline std::vector<TCase> Cases() {
  using enum TSimOutcome;
  return {
      {"empty", QString(), Blank},
      {"blanks, tab and line breaks", QStringLiteral(" \t\r\n "), Blank},
      {"control characters only (codes 0 to 32)", Chars({0, 1, 0x1b, 0x1f, 0x20}), Blank},
      {"10,000 characters", QString(10000, QLatin1Char('a')), NotFound},
      {"10,000 characters outside ASCII", QString(10000, QChar(0x00fc)), NotFound},
      {"tab inside a name", QStringLiteral("host\tname.test"), NotFound},
      {"NUL inside a name", QStringLiteral("host") + QChar(0) + QStringLiteral("name.test"), NotFound},
      {"escape sequence", QStringLiteral("\x1b[2J\x1b[31mred.test"), NotFound},
      {"DEL alone (code 127 is no blank)", Chars({0x7f}), NotFound},
      {"no-break space alone (code 160 is no blank)", Chars({0x00a0}), NotFound},
      {"line break inside a name", QStringLiteral("first\nsecond.test"), NotFound},
      {"paragraph separator inside a name",
       QStringLiteral("first") + QChar(QChar::ParagraphSeparator) + QStringLiteral("second.test"), NotFound},
      {"internationalised name",
       QString::fromUtf8("b\xc3\xbc"
                         "cher.example"),
       NotFound},
      {"name in Japanese", QString::fromUtf8("\xe4\xbe\x8b\xe3\x81\x88.\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88"),
       NotFound},
      {"emoji outside the basic plane", QString::fromUtf8("\xf0\x9f\x98\x80.test"), NotFound},
      {"Arabic-Indic digits", QString::fromUtf8("\xd9\xa1\xd9\xa2\xd9\xa7.\xd9\xa0.\xd9\xa0.\xd9\xa1"), NotFound},
      {"full-width digits",
       QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92\xef\xbc\x97.\xef\xbc\x90.\xef\xbc\x90.\xef\xbc\x91"), NotFound},
      {"256.1.1.1", QStringLiteral("256.1.1.1"), NotFound},
      {"1.2.3", QStringLiteral("1.2.3"), NotFound},
      {"1.2.3.4.5", QStringLiteral("1.2.3.4.5"), NotFound},
      {"-1.2.3.4", QStringLiteral("-1.2.3.4"), NotFound},
      {"1.2.3.4 with a trailing dot", QStringLiteral("1.2.3.4."), NotFound},
      {"010.001.1.1 (leading zeros)", QStringLiteral("010.001.1.1"), SilentDotted},
      {"dotted address with a trailing blank", QStringLiteral("127.0.0.1 "), NotFound},
      {"dotted address with a leading blank", QStringLiteral(" 127.0.0.1"), NotFound},
      {"LocalHost in mixed case", QStringLiteral("LocalHost"), SilentLoopback},
      {"localhost with a trailing blank", QStringLiteral("localhost "), NotFound},
      {"name with a space", QStringLiteral("my host.test"), NotFound},
  };
}

// The two runs, with the words their lines use.
struct TRunKind {
  const char *Button;
  QString Title;         // "Beginning <Title> for"
  QString OperationName; // "Error during <OperationName> operation"
};
inline const std::vector<TRunKind> &RunKinds() {
  static const std::vector<TRunKind> kinds{
      {"btnPing", QStringLiteral("Ping"), QStringLiteral("PING")},
      {"btnTraceRoute", QStringLiteral("Trace Route"), QStringLiteral("Trace Route")},
  };
  return kinds;
}

// Empty, or nothing but characters with codes 0 to 32.
inline bool IsBlank(const QString &text) {
  for (QChar c : text)
    if (c.unicode() > 32)
      return false;
  return true;
}

// The run-log lines one appended text becomes: a text box shows a line
// break (CR LF, CR, LF, or the paragraph separator) as the start of a new
// line.
inline QStringList AsShown(const QString &text) {
  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  normalised.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
  return normalised.split(QLatin1Char('\n'));
}

inline QStringList FirstLines(const TRunKind &run, const QString &text, const QString &bracket) {
  return AsShown(QStringLiteral("---------- Beginning %1 for %2 %3 ----------").arg(run.Title, text, bracket));
}

inline QStringList EndLines(const TRunKind &run, const QString &text) {
  return AsShown(QStringLiteral("---------- End of %1 for %2 ----------").arg(run.Title, text));
}

inline QString ErrorsEndedLine(const TRunKind &run) {
  return QStringLiteral("---------- %1 Ended Due to Errors ----------").arg(run.Title);
}

// The address history after text was used: the most recent first, at most
// nine different entries, compared case-sensitively and untrimmed.
inline void UseInHistory(QStringList &history, const QString &text) {
  qsizetype place = history.indexOf(text);
  if (place >= 0) {
    history.move(place, 0);
  } else {
    place = history.size();
    history.prepend(text);
  }
  while (history.size() > 9)
    history.removeAt(place);
}

// Checks the shape of a run log that one press of the button wrote for
// text, whatever the resolver made of it: the first line, then reply lines
// numbered from 1, then either the closing lines of a finished run or one
// error and the frame line of a failed one. Gives the first thing wrong,
// or an empty string.
inline QString CheckShape(const TRunKind &run, const QString &text, const QStringList &log) {
  qsizetype at = 0;
  auto expectLines = [&](const QStringList &lines) -> bool {
    if (log.mid(at, lines.size()) != lines)
      return false;
    at += lines.size();
    return true;
  };

  // The first line: no bracket for a dotted address or an unresolved name,
  // [127.0.0.1] for LOCALHOST, else the bracket around a dotted address.
  QStringList first;
  if (TIdStack::IsDottedQuad(text)) {
    first = FirstLines(run, text, QString());
  } else if (text.compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) == 0) {
    first = FirstLines(run, text, QStringLiteral("[127.0.0.1]"));
  } else {
    first = FirstLines(run, text, QString());
    const QString candidate = log.mid(0, first.size()).join(QLatin1Char('\n'));
    static const QRegularExpression bracket(QStringLiteral(" \\[([0-9.]+)\\] ----------$"));
    const QRegularExpressionMatch found = bracket.match(candidate);
    if (found.hasMatch() && TIdStack::IsDottedQuad(found.captured(1)))
      first = FirstLines(run, text, QLatin1Char('[') + found.captured(1) + QLatin1Char(']'));
  }
  if (!expectLines(first))
    return QStringLiteral("first line is not the one for this text");

  static const QRegularExpression reply(
      QStringLiteral("^Reply #([0-9]+): RTT = [0-9]+ms  Bytes = 32  From = ([0-9.]+) \\(.*\\)$"));
  int replies = 0;
  while (at < log.size()) {
    const QRegularExpressionMatch found = reply.match(log[at]);
    if (!found.hasMatch())
      break;
    if (found.captured(1).toInt() != replies + 1 || !TIdStack::IsDottedQuad(found.captured(2)))
      return QStringLiteral("reply line %1 out of order or with a bad address").arg(replies + 1);
    ++replies;
    ++at;
  }

  // A failed run: one error, then the frame line and a blank line.
  const qsizetype left = log.size() - at;
  if (log.endsWith(QString()) && left >= 3 && log[log.size() - 2] == ErrorsEndedLine(run)) {
    const QString error = log[at];
    const bool socketError =
        left == 4 &&
        error.startsWith(QStringLiteral("Socket Error during %1 operation: Socket Error # ").arg(run.OperationName));
    const bool notFound = left == 3 && error == QLatin1String("**Host Not Found**");
    const bool otherError =
        left == 3 && error.startsWith(QStringLiteral("Error during %1 operation: ").arg(run.OperationName));
    if (socketError || notFound || otherError)
      return QString();
    return QStringLiteral("unexpected error lines");
  }

  // A finished run.
  if (run.Button == QLatin1String("btnPing")) {
    if (replies != 4)
      return QStringLiteral("a finished ping with %1 reply lines").arg(replies);
    static const QRegularExpression packets(
        QStringLiteral("^Packets: Sent = 4, Received = ([0-4]), Lost = ([0-4]) \\([0-9]+% loss\\)$"));
    if (!expectLines({QString()}) || at >= log.size() || !packets.match(log[at]).hasMatch())
      return QStringLiteral("no statistics after the reply lines");
    const bool received = packets.match(log[at]).captured(1) != QLatin1String("0");
    ++at;
    if (received && (at >= log.size() || !log[at].startsWith(QLatin1String("Approximate Round Trip Times"))))
      return QStringLiteral("no round-trip line");
    if (received)
      ++at;
  } else if (replies < 1) {
    return QStringLiteral("a finished trace without reply lines");
  }
  if (!expectLines(EndLines(run, text)) || !expectLines({QString()}) || at != log.size())
    return QStringLiteral("the run does not end with its end line and a blank line");
  return QString();
}

} // namespace ZdrBadInput
