// libFuzzer target: any message the prober may be sent, through its request
// reader, and any message the window may read from a prober, through the
// window's. A request taken is exactly one the window's writer writes, to
// a unicast address, with an echo request of its family; an answer
// believed has the size it says.
//
// Input: the message, as one datagram of the pair.

#include "wire/IdProbeMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace IdProbe;

namespace {

void Require(bool condition) {
  if (!condition)
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  TRequest request;
  const TRefusal why = DecodeRequest({data, size}, request);
  if (why == TRefusal::rfNone) {
    Require(size == RequestSize);
    Require(std::memcmp(EncodeRequest(request).data(), data, size) == 0);
    Require(request.Hops >= 1 && request.WaitMs >= 1 && request.WaitMs <= MaxWaitMs);
    Require(request.Echo[0] == (request.Family == FamilyIpv4 ? 8 : 128) && request.Echo[1] == 0);
    Require(request.Family == FamilyIpv4
                ? IsUnicastIpv4(std::span<const std::uint8_t, 4>(request.Destination.data(), 4))
                : IsUnicastIpv6(request.Destination));
  } else {
    Require(why != TRefusal::rfBusy && why != TRefusal::rfRate && why != TRefusal::rfNoSocket);
  }

  TAnswer answer;
  if (DecodeAnswer({data, size}, answer)) {
    Require(size == AnswerHeaderSize + answer.Datagram.size() && size <= MaxAnswerSize);
    Require(answer.Kind != TAnswerKind::akAnswer || answer.Datagram.size() >= 8);
    std::uint8_t out[MaxAnswerSize];
    Require(EncodeAnswer(answer, out) == size);
  }
  return 0;
}
