#pragma once

// Reading and writing the files a save leaves, and the bytes a run log must
// give, shared by the Log To File tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace ZdrLogFileTest {

inline QByteArray ReadFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline bool WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What the file must hold for these run-log lines.
inline QByteArray Expected(const QStringList &lines) {
  QByteArray bytes;
  for (const QString &line : lines)
    bytes += line.toUtf8() + "\r\n";
  return bytes;
}

} // namespace ZdrLogFileTest
