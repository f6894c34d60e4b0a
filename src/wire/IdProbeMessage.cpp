/*
 * Encodes and decodes the prober's request and answer records, each starting with a four-byte
 * marker and a version byte. DecodeRequest checks a request field by field and returns the first
 * refusal it finds, which RefusalText turns into text; it applies the public unicast tests to the
 * destination. EncodeAnswer writes a fixed header followed by the datagram. DecodeAnswer accepts
 * only the combinations of kind, code, addresses and length that the code allows for each kind.
 */
#include "wire/IdProbeMessage.h"

#include "wire/IdByteOrder.h"

#include <algorithm>

using namespace IdByteOrder;

namespace IdProbe {

namespace {

// The two markers differ only in their fourth byte, so neither decoder accepts the other's record.
constexpr std::array<std::uint8_t, 4> RequestMagic{'Z', 'D', 'R', 'p'};
constexpr std::array<std::uint8_t, 4> AnswerMagic{'Z', 'D', 'R', 'a'};
// The cookie is bytes 8-11, so a buffer of at least 12 bytes holds it.
constexpr std::size_t CookieEnd = 12;

bool AllZero(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

bool HasMagic(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, 4> &magic) {
  // At least five bytes are needed: the four marker bytes and the version at byte 4.
  return bytes.size() >= 5 && std::equal(magic.begin(), magic.end(), bytes.begin()) && bytes[4] == Version;
}

} // namespace

const char *RefusalText(TRefusal refusal) {
  switch (refusal) {
  case TRefusal::rfNone:
    return "taken";
  case TRefusal::rfSize:
    return "a request is exactly 84 bytes";
  case TRefusal::rfVersion:
    return "unknown format or version";
  case TRefusal::rfFamily:
    return "family must be 4 or 6";
  case TRefusal::rfHops:
    return "time-to-live must be 1 to 255";
  case TRefusal::rfWait:
    return "wait must be 1 to 10000 ms";
  case TRefusal::rfEchoType:
    return "only echo requests are sent";
  case TRefusal::rfEchoCode:
    return "an echo request has code 0";
  case TRefusal::rfDestination:
    return "only unicast destinations";
  case TRefusal::rfBusy:
    return "too many probes outstanding";
  case TRefusal::rfRate:
    return "too many probes a second";
  case TRefusal::rfNoSocket:
    return "no socket of that family";
  case TRefusal::rfControl:
    return "nothing may come along with a request";
  case TRefusal::rfPadding:
    return "reserved bytes must be zero";
  }
  // Reached for a value outside the listed enumerators, such as one cast from a stray byte.
  return "unknown";
}

TRequestBytes EncodeRequest(const TRequest &request) {
  // Zero-initialised, so reserved byte 7 and every byte not written below are zero, as
  // DecodeRequest's padding check requires.
  TRequestBytes bytes{};
  std::copy(RequestMagic.begin(), RequestMagic.end(), bytes.begin());
  bytes[4] = Version;
  bytes[5] = request.Family;
  bytes[6] = request.Hops;
  PutBE32(&bytes[8], request.Cookie);
  PutBE16(&bytes[12], request.WaitMs);
  PutBE16(&bytes[14], request.Scope);
  std::copy(request.Destination.begin(), request.Destination.end(), bytes.begin() + 16);
  std::copy(request.Echo.begin(), request.Echo.end(), bytes.begin() + 32);
  return bytes;
}

bool IsUnicastIpv4(std::span<const std::uint8_t, 4> a) { return a[0] != 0 && a[0] < 224; }

bool IsUnicastIpv6(std::span<const std::uint8_t, 16> a) {
  if (a[0] == 0xFF)
    return false;
  const auto head = a.first<10>();
  // IPv4-mapped addresses are ten zero bytes followed by 0xFF 0xFF.
  if (AllZero(head) && a[10] == 0xFF && a[11] == 0xFF)
    return false; // IPv4-mapped
  // Refuses only the all-zero address here; ::1 passes.
  return !AllZero(a);
}

TRefusal DecodeRequest(std::span<const std::uint8_t> bytes, TRequest &request) {
  // The request is reset and the cookie taken before any check, so even a wrong-sized or
  // wrong-version request reports its cookie whenever the buffer reaches byte 11.
  request = {};
  if (bytes.size() >= CookieEnd)
    request.Cookie = GetBE32(&bytes[8]);
  if (bytes.size() != RequestSize)
    return TRefusal::rfSize;
  if (!HasMagic(bytes, RequestMagic))
    return TRefusal::rfVersion;
  request.Family = bytes[5];
  request.Hops = bytes[6];
  request.WaitMs = GetBE16(&bytes[12]);
  request.Scope = GetBE16(&bytes[14]);
  std::copy_n(bytes.begin() + 16, request.Destination.size(), request.Destination.begin());
  std::copy_n(bytes.begin() + 32, request.Echo.size(), request.Echo.begin());
  if (request.Family != FamilyIpv4 && request.Family != FamilyIpv6)
    return TRefusal::rfFamily;
  // Byte 7 is reserved; for IPv4 only the first four destination bytes are used, so the scope and
  // destination bytes 4-15 must be zero.
  if (bytes[7] != 0 ||
      (request.Family == FamilyIpv4 && (request.Scope != 0 || !AllZero(std::span(request.Destination).subspan(4)))))
    return TRefusal::rfPadding;
  if (request.Hops == 0)
    return TRefusal::rfHops;
  // The wait must be 1 to MaxWaitMs milliseconds.
  if (request.WaitMs == 0 || request.WaitMs > MaxWaitMs)
    return TRefusal::rfWait;
  // The echo must be the family's echo request: type 8 for ICMP, 128 for ICMPv6.
  if (request.Echo[0] != (request.Family == FamilyIpv4 ? 8 : 128))
    return TRefusal::rfEchoType;
  if (request.Echo[1] != 0)
    return TRefusal::rfEchoCode;
  const bool unicast = request.Family == FamilyIpv4
                           ? IsUnicastIpv4(std::span<const std::uint8_t, 4>(request.Destination.data(), 4))
                           : IsUnicastIpv6(request.Destination);
  return unicast ? TRefusal::rfNone : TRefusal::rfDestination;
}

std::size_t EncodeAnswer(const TAnswer &answer, std::span<std::uint8_t> out) {
  const std::size_t size = AnswerHeaderSize + answer.Datagram.size();
  // An oversized datagram or too small an out area gives 0 and writes nothing.
  if (answer.Datagram.size() > MaxDatagram || out.size() < size)
    return 0;
  // The header is zeroed first, so reserved bytes and, for any kind but akAnswer, both address
  // fields are zero, which DecodeAnswer's bare check looks for.
  std::fill_n(out.begin(), AnswerHeaderSize, std::uint8_t{0});
  std::copy(AnswerMagic.begin(), AnswerMagic.end(), out.begin());
  out[4] = Version;
  out[5] = static_cast<std::uint8_t>(answer.Kind);
  PutBE16(&out[6], answer.Code);
  PutBE32(&out[8], answer.Cookie);
  out[12] = answer.Hops;
  out[13] = answer.Family;
  PutBE16(&out[14], static_cast<std::uint16_t>(answer.Datagram.size()));
  if (answer.Kind == TAnswerKind::akAnswer) {
    std::copy(answer.Source.begin(), answer.Source.end(), out.begin() + 16);
    std::copy(answer.Local.begin(), answer.Local.end(), out.begin() + 32);
  }
  std::copy(answer.Datagram.begin(), answer.Datagram.end(), out.begin() + AnswerHeaderSize);
  return size;
}

bool DecodeAnswer(std::span<const std::uint8_t> bytes, TAnswer &answer) {
  answer = {};
  // A record must hold at least the header, at most MaxAnswerSize bytes, and this version's answer
  // marker.
  if (bytes.size() < AnswerHeaderSize || bytes.size() > MaxAnswerSize || !HasMagic(bytes, AnswerMagic))
    return false;
  answer.Kind = static_cast<TAnswerKind>(bytes[5]);
  answer.Code = GetBE16(&bytes[6]);
  answer.Cookie = GetBE32(&bytes[8]);
  answer.Hops = bytes[12];
  answer.Family = bytes[13];
  const std::size_t length = GetBE16(&bytes[14]);
  if (answer.Family != FamilyIpv4 && answer.Family != FamilyIpv6)
    return false;
  // The length field must account for every byte after the header; a header followed by 36 bytes
  // needs length 36.
  if (bytes.size() != AnswerHeaderSize + length)
    return false;
  std::copy_n(bytes.begin() + 16, 16, answer.Source.begin());
  std::copy_n(bytes.begin() + 32, 16, answer.Local.begin());
  answer.Datagram = bytes.subspan(AnswerHeaderSize);
  // bare: no datagram, hops 0, and both 16-byte address fields zero.
  const bool bare = length == 0 && answer.Hops == 0 && AllZero(bytes.subspan(16, 32));
  switch (answer.Kind) {
  case TAnswerKind::akReady:
    // A ready record carries cookie 0, while failed and refused records need a nonzero code.
    return bare && answer.Cookie == 0;
  case TAnswerKind::akFailed:
  case TAnswerKind::akRefused:
    return bare && answer.Code != 0;
  case TAnswerKind::akAnswer:
    // IPv4: at least a header and an ICMP header; IPv6: an ICMPv6 header.
    return answer.Code == 0 && length >= (answer.Family == FamilyIpv4 ? 28u : 8u);
  }
  // Any other kind byte is rejected.
  return false;
}

} // namespace IdProbe
