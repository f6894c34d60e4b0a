/*
 * Takes from a built request the identifier, sequence and stamp an answer must carry back, and
 * turns an address into text by its Family tag.
 */
#include "wire/IdEchoMatch.h"

#include "wire/IdIcmpEchoRequest.h"
#include "wire/IdIpv4Address.h"

TAwaitedEcho TAwaitedEcho::Of(const TIdIcmpEchoRequest &request) {
  const TIdIcmpHeader header = request.Header();
  return {header.Identifier(), header.Sequence(), request.Stamp()};
}

std::string IdFormatAddress(const TIdAddress &address) {
  // Only the field that Family names is read, so a default address formats as IPv4.
  return address.Family == TIdFamily::Ipv6 ? IdFormatIpv6Address(address.Ipv6) : IdFormatDottedQuad(address.Ipv4);
}
