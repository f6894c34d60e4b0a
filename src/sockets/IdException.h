#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of every exception the network layer raises. The message is kept as a
// QString because it ends up, unchanged, in the window's run log.
class EIdException : public std::exception {
public:
  explicit EIdException(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

  const QString &Message() const noexcept { return FMessage; }
  const char *what() const noexcept override { return FUtf8.constData(); }

private:
  QString FMessage;
  QByteArray FUtf8;
};

// A failed socket or resolver call. ErrorNumber is the Windows Sockets error
// number (see IdWinsockErrors.h for how Linux errors map onto it).
class EIdSocketError : public EIdException {
public:
  EIdSocketError(int errorNumber, const QString &text);

  int ErrorNumber() const noexcept { return FErrorNumber; }

private:
  int FErrorNumber;
};
