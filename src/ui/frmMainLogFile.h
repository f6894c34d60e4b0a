#pragma once

#include <QString>
#include <QStringList>

// Log To File writes the run log with this: every line followed by CR LF,
// nothing else, as a new file at path, in one write. Creation either
// succeeds or leaves an existing file of that name as it was. Returns the
// error's message ("Cannot create file <path>", "Stream write error"), or an
// empty string when the file was written. Characters outside ASCII go out
// in the platform's encoding (UTF-8).
QString WriteLogFile(const QString &path, const QStringList &lines);
