// libFuzzer target: what an ICMP echo socket may hand over, turned into raw
// datagrams, on both paths: a received message and an entry of the error
// queue, with any request last sent and any receive area.
//
// Input: byte 0 the path (low bit: 0 reply, 1 queued error); bytes 1-2 the
// receive area's length and bytes 3-4 the last request's length (both
// little-endian); bytes 5-26 the values the socket hands over beside the
// bytes (address, our address, time-to-live, type of service, type, code,
// info, the request's destination); then the last request and behind it the
// message or quote.

#include "wire/IdByteOrder.h"
#include "wire/IdIcmpClassify.h"
#include "wire/IdIcmpHeader.h"
#include "wire/IdInternetChecksum.h"
#include "wire/IdIpv4Header.h"
#include "wire/IdPingDatagram.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace IdPingDatagram;

namespace {

constexpr std::size_t Preamble = 27;
// The echo client's receive area: what it classifies at most.
constexpr std::size_t ReceiveAreaSize = 1024;

// An outcome that breaks what the socket services rely on stops the run.
void Require(bool condition) {
  if (!condition)
    __builtin_trap();
}

std::uint32_t Word32(const std::uint8_t *at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

TBytes View(const QByteArray &bytes) {
  return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// The whole datagram a conversion writes: measured first, then written.
template <typename TConvert> QByteArray Whole(TConvert convert) {
  QByteArray datagram(static_cast<qsizetype>(convert(TArea())), '\0');
  convert(TArea(reinterpret_cast<std::uint8_t *>(datagram.data()), static_cast<std::size_t>(datagram.size())));
  return datagram;
}

// A header built here: version 4, no options, its checksum verifying, the
// given addresses and a total length that says how long the datagram is.
void RequireHeader(TBytes bytes, std::uint32_t source, std::uint32_t destination, std::size_t length) {
  const TIdIpv4Header header = TIdIpv4Header::Read(bytes);
  Require(header.Version() == 4 && header.HeaderLength() == TIdIpv4Header::MinLength);
  Require(IdInternetChecksum(header.Bytes()) == 0);
  Require(header.Source() == source && header.Destination() == destination);
  Require(header.TotalLength() == std::min<std::size_t>(length, 65535));
}

// The one's-complement sums of a message before and after its identifier
// was put back agree: the mended checksum verifies where the kernel's did.
bool SameSum(TBytes a, TBytes b) {
  const std::uint16_t x = IdInternetChecksum(a);
  const std::uint16_t y = IdInternetChecksum(b);
  const auto zero = [](std::uint16_t v) { return v == 0 || v == 0xFFFF; };
  return x == y || (zero(x) && zero(y));
}

// Written into a short area, the datagram is the whole one cut short.
template <typename TConvert> void RequireClipping(const QByteArray &whole, std::size_t area, TConvert convert) {
  std::vector<std::uint8_t> out(area, 0xA5);
  Require(convert(TArea(out)) == static_cast<std::size_t>(whole.size()));
  const std::size_t written = std::min(area, static_cast<std::size_t>(whole.size()));
  Require(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written),
                     reinterpret_cast<const std::uint8_t *>(whole.constData())));
  Require(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(written), out.end(),
                      [](std::uint8_t b) { return b == 0xA5; }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::uint8_t preamble[Preamble] = {};
  std::copy_n(data, std::min(size, Preamble), preamble);
  const bool queued = (preamble[0] & 1) != 0;
  const std::size_t area = preamble[1] | (preamble[2] << 8);
  const std::uint8_t *fields = preamble + 5;
  const std::size_t rest = size > Preamble ? size - Preamble : 0;
  const std::size_t requestLength = std::min<std::size_t>(preamble[3] | (preamble[4] << 8), rest);
  const QByteArray lastRequest(reinterpret_cast<const char *>(data + Preamble), static_cast<qsizetype>(requestLength));
  const QByteArray bytes(reinterpret_cast<const char *>(data + Preamble + requestLength),
                         static_cast<qsizetype>(rest - requestLength));
  QByteArray datagram;
  if (!queued) {
    const TReplyInfo info{Word32(fields), Word32(fields + 4), fields[8], fields[9]};
    datagram = Whole([&](TArea out) { return FromReply(info, View(bytes), View(lastRequest), out); });
    Require(datagram.size() == 20 + bytes.size());
    RequireHeader(View(datagram), info.Source, info.Destination, datagram.size());
    Require(TIdIpv4Header::Read(View(datagram)).TimeToLive() == info.Ttl);
    const QByteArray icmp = datagram.mid(20);
    // Only the checksum and the identifier change, the identifier to ours.
    Require(icmp.left(2) == bytes.left(2) && icmp.mid(6) == bytes.mid(6));
    if (bytes.size() >= 6 && lastRequest.size() >= 6)
      Require(icmp.mid(4, 2) == lastRequest.mid(4, 2));
    else
      Require(icmp == bytes);
    Require(SameSum(View(icmp), View(bytes)));
    RequireClipping(datagram, area, [&](TArea out) { return FromReply(info, View(bytes), View(lastRequest), out); });
  } else {
    TQueuedError error;
    error.Offender = Word32(fields);
    error.Destination = Word32(fields + 4);
    error.Ttl = fields[8];
    error.Tos = fields[9];
    error.Type = fields[10];
    error.Code = fields[11];
    error.Info = Word32(fields + 12);
    error.RequestDestination = Word32(fields + 16);
    datagram = Whole([&](TArea out) { return FromQueuedError(error, View(bytes), View(lastRequest), out); });
    const QByteArray &request = bytes; // a quote stays as short as it came
    Require(datagram.size() == 48 + request.size());
    RequireHeader(View(datagram), error.Offender, error.Destination, datagram.size());
    const TIdIcmpHeader icmp = TIdIcmpHeader::Read(View(datagram.mid(20)));
    Require(icmp.Type() == error.Type && icmp.Code() == error.Code);
    Require(IdInternetChecksum(View(datagram.mid(20))) == 0);
    RequireHeader(View(datagram.mid(28)), error.Destination, error.RequestDestination,
                  20 + std::max(request.size(), lastRequest.size()));
    const QByteArray quote = datagram.mid(48);
    Require(quote.left(2) == request.left(2) && quote.mid(6) == request.mid(6));
    if (request.size() >= 6 && lastRequest.size() >= 6)
      Require(quote.mid(4, 2) == lastRequest.mid(4, 2) && SameSum(View(quote), View(request)));
    else
      Require(quote == request);
    RequireClipping(datagram, area,
                    [&](TArea out) { return FromQueuedError(error, View(bytes), View(lastRequest), out); });
  }

  // Whatever came out, the classification takes it like any datagram.
  const std::size_t n = std::min<std::size_t>(datagram.size(), ReceiveAreaSize);
  // Waiting for the answer to the last request, as the echo client would.
  TAwaitedEcho awaited{0, 100, 0};
  if (lastRequest.size() >= 12) {
    const auto *sent = reinterpret_cast<const std::uint8_t *>(lastRequest.constData());
    awaited = {IdByteOrder::GetLE16(sent + 4), IdByteOrder::GetLE16(sent + 6), IdByteOrder::GetLE32(sent + 8)};
  }
  IdClassifyDatagram(View(datagram).first(n), awaited);
  return 0;
}
