#include "wire/IdIcmpv6Datagram.h"

#include "wire/IdClippedWriter.h"
#include "wire/IdIcmpv6Header.h"
#include "wire/IdIpv6Header.h"

#include <algorithm>
#include <array>
#include <vector>

namespace IdIcmpv6Datagram {
namespace {

// Bytes of an echo message up to and with its identifier.
constexpr std::size_t ThroughIdentifier = 6;

// A message with lastRequest's identifier in it, when both reach one: the
// rebuilt start and the untouched rest, so nothing is copied.
struct TRestored {
  std::array<std::uint8_t, ThroughIdentifier> Start{};
  std::size_t StartLength = 0; // 0: nothing rebuilt, Rest is the whole message
  TBytes Rest;

  std::size_t Size() const { return StartLength + Rest.size(); }
  template <typename TSink> void To(TSink &sink) const {
    sink.Add(std::span(Start).first(StartLength));
    sink.Add(Rest);
  }
};

TRestored Restore(TBytes message, TBytes lastRequest) {
  TRestored restored;
  restored.Rest = message;
  if (message.size() < ThroughIdentifier || lastRequest.size() < ThroughIdentifier)
    return restored;
  TIdIcmpv6Header header = TIdIcmpv6Header::Read(message);
  header.Identifier(TIdIcmpv6Header::Read(lastRequest).Identifier());
  std::copy_n(header.Bytes().begin(), ThroughIdentifier, restored.Start.begin());
  restored.StartLength = ThroughIdentifier;
  restored.Rest = message.subspan(ThroughIdentifier);
  return restored;
}

// A length as the header builder takes it; the header cuts it at 65535.
int PayloadLength(std::size_t length) { return static_cast<int>(std::min<std::size_t>(length, 0x10000)); }

// Sums or copies a run of parts, so the checksum sees exactly the bytes written.
class TCollector {
public:
  void Add(TBytes part) { FBytes.insert(FBytes.end(), part.begin(), part.end()); }
  TBytes Bytes() const { return FBytes; }

private:
  std::vector<std::uint8_t> FBytes;
};

} // namespace

std::size_t FromMessage(const TMessageInfo &info, TBytes message, TBytes lastRequest, TArea out) {
  const TRestored icmp = Restore(message, lastRequest);
  const auto header =
      TIdIpv6Header::ForIcmpv6(info.Source, info.Destination, info.HopLimit, PayloadLength(message.size()));
  TIdClippedWriter writer(out);
  writer.Add(header.Bytes());
  icmp.To(writer);
  return writer.Length();
}

std::size_t FromQueuedError(const TQueuedError &error, TBytes quoted, TBytes lastRequest, TArea out) {
  const TRestored request = Restore(quoted, lastRequest);
  const auto quotedHeader = TIdIpv6Header::ForIcmpv6(error.Destination, error.RequestDestination, FixedQuotedHopLimit,
                                                     PayloadLength(request.Size()));
  TIdIcmpv6Header icmp;
  icmp.Type(error.Type);
  icmp.Code(error.Code);
  TCollector message;
  message.Add(icmp.Bytes());
  message.Add(quotedHeader.Bytes());
  request.To(message);
  icmp.Checksum(IdIcmpv6Checksum(error.Offender, error.Destination, message.Bytes()));

  const std::size_t icmpLength = message.Bytes().size();
  const auto header =
      TIdIpv6Header::ForIcmpv6(error.Offender, error.Destination, QueuedErrorHopLimit, PayloadLength(icmpLength));
  TIdClippedWriter writer(out);
  writer.Add(header.Bytes());
  writer.Add(icmp.Bytes());
  writer.Add(message.Bytes().subspan(TIdIcmpv6Header::Length));
  return writer.Length();
}

} // namespace IdIcmpv6Datagram
