#include "wire/IdPingDatagram.h"

#include "wire/IdByteOrder.h"
#include "wire/IdClippedWriter.h"
#include "wire/IdIcmpHeader.h"
#include "wire/IdInternetChecksum.h"
#include "wire/IdIpv4Header.h"

#include <algorithm>
#include <array>
#include <limits>

namespace IdPingDatagram {
namespace {

constexpr std::uint8_t CodeFragmentationNeeded = 4;
// Bytes of an echo message up to and with its identifier.
constexpr std::size_t ThroughIdentifier = 6;

// An ICMP echo message with the identifier of the request we sent in place
// of the one the kernel gave it, and the checksum mended by the incremental
// update of RFC 1624, which holds even for a message cut short. Kept as the
// rebuilt start and the untouched rest, so nothing is copied.
struct TRestored {
  std::array<std::uint8_t, ThroughIdentifier> Start{};
  std::size_t StartLength = 0; // 0: nothing rebuilt, Rest is the whole message
  TBytes Rest;

  // Hands the message to a writer or a checksum, part by part.
  template <typename TSink> void To(TSink &sink) const {
    sink.Add(std::span(Start).first(StartLength));
    sink.Add(Rest);
  }
};

// The message with lastRequest's identifier in it, when both are long
// enough to hold one; else the message as it is.
TRestored Restore(TBytes icmp, TBytes lastRequest) {
  TRestored restored;
  restored.Rest = icmp;
  if (icmp.size() < ThroughIdentifier || lastRequest.size() < ThroughIdentifier)
    return restored;
  const TIdIcmpHeader kernel = TIdIcmpHeader::Read(icmp);
  const std::uint16_t ours = TIdIcmpHeader::Read(lastRequest).Identifier();
  TIdIcmpHeader mended = kernel;
  // The checksum sums network-order words; the identifier is read the
  // other way round.
  mended.Checksum(
      IdChecksumAfterChange(kernel.Checksum(), IdByteOrder::Swap16(kernel.Identifier()), IdByteOrder::Swap16(ours)));
  mended.Identifier(ours);
  std::copy_n(mended.Bytes().begin(), ThroughIdentifier, restored.Start.begin());
  restored.StartLength = ThroughIdentifier;
  restored.Rest = icmp.subspan(ThroughIdentifier);
  return restored;
}

// A length as the IPv4 header builder takes it; the header cuts it at 65535.
int PayloadLength(std::size_t length) {
  return static_cast<int>(std::min<std::size_t>(length, std::numeric_limits<int>::max()));
}

// Bytes 4-7 of an ICMP error, rebuilt from what the error queue kept of them.
void PutErrorInfo(TIdIcmpHeader &icmp, std::uint32_t info) {
  if (icmp.Type() == IdIcmpType::Unreachable && icmp.Code() == CodeFragmentationNeeded)
    icmp.Info(info & 0xFFFF); // the next hop's MTU
  else if (icmp.Type() == IdIcmpType::ParameterProblem)
    icmp.Info((info & 0xFF) << 24); // the pointer
  else if (icmp.Type() == IdIcmpType::Redirect)
    icmp.Info(info); // the gateway
}

} // namespace

std::size_t FromReply(const TReplyInfo &info, TBytes message, TBytes lastRequest, TArea out) {
  const TRestored icmp = Restore(message, lastRequest);
  const auto header =
      TIdIpv4Header::ForIcmp(info.Source, info.Destination, info.Ttl, PayloadLength(message.size()), 0, info.Tos);
  TIdClippedWriter writer(out);
  writer.Add(header.Bytes());
  icmp.To(writer);
  return writer.Length();
}

std::size_t FromQueuedError(const TQueuedError &error, TBytes quoted, TBytes lastRequest, TArea out) {
  const TRestored restored = Restore(quoted, lastRequest);
  // The request went out whole; the router may have quoted only its start.
  const std::size_t requestLength = std::max(quoted.size(), lastRequest.size());
  const auto quotedHeader =
      TIdIpv4Header::ForIcmp(error.Destination, error.RequestDestination, FixedQuotedTtl, PayloadLength(requestLength));

  TIdIcmpHeader icmp;
  icmp.Type(error.Type);
  icmp.Code(error.Code);
  PutErrorInfo(icmp, error.Info);
  TIdInternetChecksum sum;
  sum.Add(icmp.Bytes());
  sum.Add(quotedHeader.Bytes());
  restored.To(sum);
  icmp.Checksum(sum.Value());

  const std::size_t icmpLength = icmp.Bytes().size() + quotedHeader.Bytes().size() + quoted.size();
  const auto header =
      TIdIpv4Header::ForIcmp(error.Offender, error.Destination, error.Ttl, PayloadLength(icmpLength), 0, error.Tos);
  TIdClippedWriter writer(out);
  writer.Add(header.Bytes());
  writer.Add(icmp.Bytes());
  writer.Add(quotedHeader.Bytes());
  restored.To(writer);
  return writer.Length();
}

} // namespace IdPingDatagram
