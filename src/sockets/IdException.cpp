#include "sockets/IdException.h"

#include <QCoreApplication>

// The number comes first and the text, when the number has one, on its own
// line; a number without a text still ends with the line break.
EIdSocketError::EIdSocketError(int errorNumber, const QString &text)
    : EIdException(QCoreApplication::translate("EIdSocketError", "Socket Error # %1\r\n%2")
                       .arg(QString::number(errorNumber), text)),
      FErrorNumber(errorNumber) {}
