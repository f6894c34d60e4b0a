#include "wire/IdPingDatagram.h"

#include <algorithm>

namespace IdPingDatagram {
namespace {

constexpr std::uint8_t IcmpProtocol = 1;
constexpr std::uint8_t IcmpUnreachable = 3;
constexpr std::uint8_t IcmpRedirect = 5;
constexpr std::uint8_t IcmpParameterProblem = 12;
constexpr std::uint8_t CodeFragmentationNeeded = 4;
constexpr int IcmpErrorHeaderLength = 8;
constexpr int MaxDatagramLength = 65535;

std::uint16_t GetBE16(const QByteArray &bytes, int at) {
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(bytes[at]) << 8) |
                                    static_cast<std::uint8_t>(bytes[at + 1]));
}

void PutBE16(QByteArray &bytes, int at, std::uint16_t v) {
  bytes[at] = static_cast<char>(v >> 8);
  bytes[at + 1] = static_cast<char>(v & 0xFF);
}

void PutBE32(QByteArray &bytes, int at, std::uint32_t v) {
  PutBE16(bytes, at, static_cast<std::uint16_t>(v >> 16));
  PutBE16(bytes, at + 2, static_cast<std::uint16_t>(v & 0xFFFF));
}

// A 20-byte IPv4 header for an ICMP payload of payloadLength bytes, with its
// own checksum; the fixed fields are those documented in the header file.
QByteArray IpHeader(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl,
                    std::uint8_t tos, int payloadLength) {
  QByteArray header(IpHeaderLength, '\0');
  header[0] = static_cast<char>(0x40 | (IpHeaderLength / 4));
  header[1] = static_cast<char>(tos);
  const int total = std::clamp(IpHeaderLength + payloadLength, IpHeaderLength, MaxDatagramLength);
  PutBE16(header, 2, static_cast<std::uint16_t>(total));
  PutBE16(header, 4, FixedIdentification);
  PutBE16(header, 6, FixedFlagsAndOffset);
  header[8] = static_cast<char>(ttl);
  header[9] = static_cast<char>(IcmpProtocol);
  PutBE32(header, 12, source);
  PutBE32(header, 16, destination);
  PutBE16(header, 10,
          InternetChecksum(reinterpret_cast<const std::uint8_t *>(header.constData()),
                           IpHeaderLength));
  return header;
}

// Puts the identifier of the request we sent (bytes 4-5) into an ICMP echo
// message the kernel gave its own, and mends the checksum (bytes 2-3) by the
// incremental update of RFC 1624, which holds even for a message cut short.
void RestoreIdentifier(QByteArray &icmp, const QByteArray &lastRequest) {
  if (icmp.size() < 6 || lastRequest.size() < 6)
    return;
  const std::uint16_t kernelId = GetBE16(icmp, 4);
  const std::uint16_t ourId = GetBE16(lastRequest, 4);
  std::uint32_t sum = static_cast<std::uint16_t>(~GetBE16(icmp, 2));
  sum += static_cast<std::uint16_t>(~kernelId);
  sum += ourId;
  while (sum >> 16)
    sum = (sum >> 16) + (sum & 0xFFFF);
  PutBE16(icmp, 2, static_cast<std::uint16_t>(~sum & 0xFFFF));
  PutBE16(icmp, 4, ourId);
}

// Bytes 4-7 of an ICMP error, rebuilt from what the error queue kept of them.
void PutErrorInfo(QByteArray &icmp, std::uint8_t type, std::uint8_t code, std::uint32_t info) {
  if (type == IcmpUnreachable && code == CodeFragmentationNeeded)
    PutBE16(icmp, 6, static_cast<std::uint16_t>(info & 0xFFFF));
  else if (type == IcmpParameterProblem)
    icmp[4] = static_cast<char>(info & 0xFF);
  else if (type == IcmpRedirect)
    PutBE32(icmp, 4, info);
}

void SealIcmp(QByteArray &icmp) {
  PutBE16(icmp, 2, 0);
  PutBE16(icmp, 2,
          InternetChecksum(reinterpret_cast<const std::uint8_t *>(icmp.constData()),
                           static_cast<int>(icmp.size())));
}

} // namespace

std::uint16_t InternetChecksum(const std::uint8_t *bytes, int length) {
  std::uint32_t sum = 0;
  for (int i = 0; i + 1 < length; i += 2)
    sum += static_cast<std::uint32_t>((bytes[i] << 8) | bytes[i + 1]);
  if (length > 0 && length % 2 != 0)
    sum += static_cast<std::uint32_t>(bytes[length - 1] << 8);
  while (sum >> 16)
    sum = (sum >> 16) + (sum & 0xFFFF);
  return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

QByteArray FromReply(const TReplyInfo &info, const QByteArray &message,
                     const QByteArray &lastRequest) {
  QByteArray icmp = message;
  RestoreIdentifier(icmp, lastRequest);
  return IpHeader(info.Source, info.Destination, info.Ttl, info.Tos,
                  static_cast<int>(icmp.size())) +
         icmp;
}

QByteArray FromQueuedError(const TQueuedError &error, const QByteArray &quoted,
                           const QByteArray &lastRequest) {
  QByteArray request = quoted;
  if (request.size() < 8)
    request = lastRequest;
  RestoreIdentifier(request, lastRequest);
  // The request went out whole; the router may have quoted only its start.
  const int requestLength = static_cast<int>(std::max(request.size(), lastRequest.size()));

  QByteArray icmp(IcmpErrorHeaderLength, '\0');
  icmp[0] = static_cast<char>(error.Type);
  icmp[1] = static_cast<char>(error.Code);
  PutErrorInfo(icmp, error.Type, error.Code, error.Info);
  icmp += IpHeader(error.Destination, error.RequestDestination, FixedQuotedTtl, 0, requestLength);
  icmp += request;
  SealIcmp(icmp);
  return IpHeader(error.Offender, error.Destination, error.Ttl, error.Tos,
                  static_cast<int>(icmp.size())) +
         icmp;
}

} // namespace IdPingDatagram
