/*
 * Holds one raw socket opened through the global stack. AllocateSocket opens it and records its IP
 * version, and the I/O calls hand the handle to the stack. Closing clears the flag first, so a
 * second close does nothing.
 */
#include "icmp/IdSocketHandle.h"

#include "sockets/IdException.h"

#include <netinet/in.h>

TIdSocketHandle::~TIdSocketHandle() {
  // A destructor must not throw, and the stack's close ignores failures anyway.
  if (FHandleAllocated && GStack() != nullptr) {
    FHandleAllocated = false;
    GStack()->CloseRawSocket(FHandle);
  }
  FHandle = Id_INVALID_SOCKET;
}

void TIdSocketHandle::Assign(const TIdSocketHandle &source) { FIPVersion = source.FIPVersion; }

void TIdSocketHandle::AllocateSocket(TIdSocketType, int protocol) {
  // Reallocating first releases any socket still held, so the earlier handle is not left open.
  CloseSocket();
  // If the open raises, the flag stays false and the binding reads as closed.
  FHandle = GStackOrNetworkDown().OpenRawSocket(protocol);
  FHandleAllocated = true;
  FIPVersion = protocol == IPPROTO_ICMPV6 ? Id_IPv6 : Id_IPv4;
}

void TIdSocketHandle::CloseSocket() {
  if (!FHandleAllocated)
    return;
  FHandleAllocated = false;
  const TIdStackSocketHandle handle = FHandle;
  FHandle = Id_INVALID_SOCKET;
  if (TIdStack *stack = GStack())
    stack->CloseRawSocket(handle);
}

void TIdSocketHandle::Connect() {}

bool TIdSocketHandle::Readable(int ms) { return GStackOrNetworkDown().WaitReadable(FHandle, ms); }

int TIdSocketHandle::RecvFrom(std::uint8_t *buffer, int length) {
  return GStackOrNetworkDown().ReceiveDatagram(FHandle, buffer, length);
}

void TIdSocketHandle::SendTo(const QString &address, int port, const std::uint8_t *data, int length) {
  GStackOrNetworkDown().SendDatagram(FHandle, address, port, data, length);
}
