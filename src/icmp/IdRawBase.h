#pragma once

#include "icmp/IdSocketHandle.h"
#include "sockets/IdComponent.h"

#include <QString>
#include <cstdint>
#include <memory>

// A component over one raw IPv4 socket. The time-to-live is applied again
// before every use of the socket (EnsureSocket).
class TIdRawBase : public TIdComponent {
  Q_OBJECT
public:
  explicit TIdRawBase(QObject *owner = nullptr);
  ~TIdRawBase() override; // frees the binding, which closes an open socket

  const QString &Host() const { return FHost; }
  void Host(const QString &v) { FHost = v; }
  std::int32_t Port() const { return FPort; }
  void Port(std::int32_t v) { FPort = v; }
  std::int32_t Protocol() const { return FProtocol; }
  void Protocol(std::int32_t v) { FProtocol = v; }
  std::int32_t ReceiveTimeout() const { return FReceiveTimeout; }
  void ReceiveTimeout(std::int32_t v) { FReceiveTimeout = v; }
  std::int32_t TimeToLive() const { return FTimeToLive; }

  void SetTimeToLive(std::int32_t value);

  TIdSocketHandle &EnsureSocket();
  void SendRaw(const QString &host, int port, const std::uint8_t *buffer, int count);
  int ReceiveRaw(std::uint8_t *buffer, int length, int timeoutMs);

  TIdSocketHandle &Binding() { return *FSocketBinding; }

private:
  std::unique_ptr<TIdSocketHandle> FSocketBinding;
  QString FHost;
  std::int32_t FPort = 0;
  std::int32_t FReceiveTimeout = 0;
  std::int32_t FProtocol = 255;
  std::int32_t FTimeToLive = 128;
};
