#include "icmp/IdRawBase.h"

#include "icmp/IdReplyStatus.h"

#include <algorithm>
#include <array>
#include <vector>

TIdRawBase::TIdRawBase(QObject *owner) : TIdComponent(owner), FSocketBinding(std::make_unique<TIdSocketHandle>()) {}

TIdRawBase::~TIdRawBase() { FSocketBinding.reset(); }

void TIdRawBase::SetTimeToLive(std::int32_t value) {
  FTimeToLive = value;
  TIdSocketHandle &binding = EnsureSocket();
  GStack()->SetSocketTtl(binding.Handle(), value);
}

TIdSocketHandle &TIdRawBase::EnsureSocket() {
  if (!FSocketBinding->HandleAllocated())
    FSocketBinding->AllocateSocket(Id_SOCK_RAW, FProtocol);
  GStack()->SetSocketTtl(FSocketBinding->Handle(), FTimeToLive);
  return *FSocketBinding;
}

void TIdRawBase::SendRaw(const QString &host, int port, const std::uint8_t *buffer, int count) {
  const QString address = GStack()->HostToAddress(host);
  EnsureSocket().SendTo(address, port, buffer, count);
}

int TIdRawBase::ReceiveRaw(std::uint8_t *buffer, int length, int timeoutMs) {
  if (length <= 0 || buffer == nullptr)
    return 0;
  if (timeoutMs < 0)
    timeoutMs = FReceiveTimeout;
  // A negative ReceiveTimeout would make the system wait without end; it
  // looks once instead.
  if (timeoutMs < 0)
    timeoutMs = 0;
  TIdSocketHandle &binding = EnsureSocket();
  if (!binding.Readable(timeoutMs))
    return 0;
  // A fresh zeroed area, copied whole, so the bytes behind a short datagram
  // read as zero and nothing of an earlier one shows through.
  // Areas up to the echo client's sit on the stack; only a larger one is
  // allocated.
  std::array<std::uint8_t, IdIcmpReceiveBufferSize> local{};
  std::vector<std::uint8_t> large;
  std::uint8_t *work = local.data();
  if (length > static_cast<int>(local.size())) {
    large.assign(static_cast<std::size_t>(length), 0);
    work = large.data();
  }
  int received = binding.RecvFrom(work, length);
  received = std::clamp(received, 0, length);
  std::copy(work, work + length, buffer);
  return received;
}
