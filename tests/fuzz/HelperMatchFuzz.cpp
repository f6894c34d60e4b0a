// libFuzzer target: the prober's matcher over any datagram its raw sockets
// may hand it. Whatever it takes for an answer keeps every checksum right
// once the window's identifier and sequence are back in it, and is then
// taken as the same kind of answer to the probe as it would have left had
// the window sent it.
//
// Input: byte 0 picks the family; the rest is the datagram (IPv4, header
// in front) or the ICMPv6 message (from 2001:db8::2 to 2001:db8::1), to be
// matched against the probe of HelperProtocolTest's tables (seeds: its
// rows).

#include "wire/IdProbeMatch.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace IdProbe;

namespace {

void Require(bool condition) {
  if (!condition)
    __builtin_trap();
}

TSentProbe Probe(bool v6) {
  TSentProbe probe;
  probe.Family = v6 ? FamilyIpv6 : FamilyIpv4;
  inet_pton(v6 ? AF_INET6 : AF_INET, v6 ? "2001:db8::2" : "198.18.1.2", probe.Destination.data());
  probe.Echo.fill('E');
  probe.Echo[0] = v6 ? 128 : 8;
  probe.Echo[1] = 0;
  probe.Echo[2] = probe.Echo[3] = 0;
  probe.Echo[4] = 0xAB;
  probe.Echo[5] = 0xCD;
  probe.Echo[6] = 77;
  probe.Echo[7] = 0;
  if (!v6) {
    const std::uint16_t sum = IcmpChecksum(probe.Echo);
    probe.Echo[2] = static_cast<std::uint8_t>(sum >> 8);
    probe.Echo[3] = static_cast<std::uint8_t>(sum);
  }
  return probe;
}

TSentProbe AsTheWindowSentIt(TSentProbe probe, const TEchoTag &tag) {
  std::copy(tag.begin(), tag.end(), probe.Echo.begin() + 4);
  if (probe.Family == FamilyIpv4) {
    probe.Echo[2] = probe.Echo[3] = 0;
    const std::uint16_t sum = IcmpChecksum(probe.Echo);
    probe.Echo[2] = static_cast<std::uint8_t>(sum >> 8);
    probe.Echo[3] = static_cast<std::uint8_t>(sum);
  }
  return probe;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1)
    return 0;
  const bool v6 = data[0] & 1;
  static const TSentProbe probes[2] = {Probe(false), Probe(true)};
  const TSentProbe &probe = probes[v6];
  std::vector<std::uint8_t> datagram(data + 1, data + size);
  TAddress source{}, local{};
  inet_pton(AF_INET6, "2001:db8::2", source.data());
  inet_pton(AF_INET6, "2001:db8::1", local.data());
  const TMatch match = v6 ? MatchIpv6(datagram, source, local, probe) : MatchIpv4(datagram, probe);
  if (match == TMatch::mtNone)
    return 0;
  const std::size_t header = v6 ? 0 : (datagram[0] & 0x0F) * 4u;
  const std::span<std::uint8_t> icmp = std::span(datagram).subspan(header);
  static const TEchoTag window = {0x34, 0x12, 0x64, 0x00};
  RestoreWindowsTag(icmp, match, probe, window, source, local);
  Require((v6 ? Icmpv6Checksum(icmp, source, local) : IcmpChecksum(icmp)) == 0);
  // The same probe with the window's identifier and sequence, as the
  // window's own request would have left.
  static const TSentProbe windows[2] = {AsTheWindowSentIt(probes[0], window), AsTheWindowSentIt(probes[1], window)};
  Require((v6 ? MatchIpv6(datagram, source, local, windows[1]) : MatchIpv4(datagram, windows[0])) == match);
  return 0;
}
