#pragma once

#include <QByteArray>
#include <QString>

class TRunLogView;

// The run log as Log To File writes it: every line followed by CR LF,
// nothing else; an empty log gives no bytes. The text goes out as UTF-8.
QByteArray LogFileBytes(const TRunLogView &log);

// Writes bytes as a new file at path, in one write. Creation either succeeds
// or leaves an existing file of that name as it was. Returns the error's
// message ("Cannot create file <path>", "Stream write error"), or an empty
// string when the file was written.
QString WriteLogBytes(const QString &path, const QByteArray &bytes);
