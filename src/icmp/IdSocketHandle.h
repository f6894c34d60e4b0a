#pragma once

#include "sockets/IdStack.h"

#include <cstdint>

enum class TIdIPVersion { Id_IPv4, Id_IPv6 };
using enum TIdIPVersion;

enum class TIdSocketType { Id_SOCK_RAW };
using enum TIdSocketType;

// The raw socket binding of a TIdRawBase: a handle, whether one is open, and
// the IP version (IPv6 for an ICMPv6 socket).
class TIdSocketHandle {
public:
  TIdSocketHandle() = default;
  virtual ~TIdSocketHandle(); // closes an open socket

  TIdSocketHandle(const TIdSocketHandle &) = delete;
  TIdSocketHandle &operator=(const TIdSocketHandle &) = delete;
  // The collection item's copy operation: takes the settings, not the socket.
  virtual void Assign(const TIdSocketHandle &source);

  // Closes any socket still held, then opens a raw socket: IPv6 for
  // IPPROTO_ICMPV6, IPv4 for any other protocol.
  void AllocateSocket(TIdSocketType type, int protocol);
  virtual void CloseSocket();
  virtual void Connect(); // never used by the echo client

  bool Readable(int ms);
  int RecvFrom(std::uint8_t *buffer, int length);
  void SendTo(const QString &address, int port, const std::uint8_t *data, int length);

  bool HandleAllocated() const { return FHandleAllocated; }
  TIdStackSocketHandle Handle() const { return FHandle; }
  TIdIPVersion IPVersion() const { return FIPVersion; }

private:
  TIdStackSocketHandle FHandle = Id_INVALID_SOCKET;
  bool FHandleAllocated = false;
  TIdIPVersion FIPVersion = Id_IPv4;
};
