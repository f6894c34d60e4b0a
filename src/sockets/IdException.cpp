#include "sockets/IdException.h"

// The number comes first and the text, when the number has one, on its own
// line; a number without a text still ends with the line break.
EIdSocketError::EIdSocketError(int errorNumber, const QString &text)
    : EIdException(QStringLiteral("Socket Error # ") + QString::number(errorNumber) + QStringLiteral("\r\n") + text),
      FErrorNumber(errorNumber) {}
