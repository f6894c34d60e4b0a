// libFuzzer target: any message the helper may be sent, through its own
// request loop on a real socket pair. Only a well-formed request is
// answered, with one message (the sockets it asks for, or the kernel's
// refusal where the fuzzer runs without the right); everything else ends
// the loop with no answer at all. The parser alone must agree: what it
// accepts is exactly a request it writes.
//
// Input: the message, sent as one datagram of the pair.

#include "helper/ZdrHelperServe.h"
#include "helper/ZdrRawSocketRequest.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

using namespace ZdrRawSocketRequest;

namespace {

// An outcome that breaks what the window relies on stops the run.
void Require(bool condition) {
  if (!condition)
    __builtin_trap();
}

// The helper's next answer, if any: its length (0 for none), closing the
// sockets that came with it.
long Answer(int fd, bool &granted, int &descriptors) {
  std::uint8_t bytes[64];
  iovec part{bytes, sizeof bytes};
  alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(int) * MostSockets)];
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  const ssize_t got = recvmsg(fd, &message, MSG_DONTWAIT);
  descriptors = 0;
  for (cmsghdr *c = CMSG_FIRSTHDR(&message); got > 0 && c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    for (std::size_t k = 0; k < (c->cmsg_len - CMSG_LEN(0)) / sizeof(int); ++k) {
      int received;
      std::memcpy(&received, CMSG_DATA(c) + k * sizeof(int), sizeof received);
      close(received);
      ++descriptors;
    }
  }
  if (got <= 0)
    return 0;
  const TReply reply = ParseReply({bytes, static_cast<std::size_t>(got)});
  Require(reply.Valid);
  granted = reply.IsGranted;
  return got;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const TRequest request = ParseRequest({data, size});
  Require(request.Family == AF_UNSPEC ||
          (size == MessageSize && std::memcmp(data, Request(request.Family, request.Count).data(), size) == 0));

  // A datagram larger than the pair's buffer would not go out at all.
  if (size > 4096)
    return 0;
  int pair[2];
  Require(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) == 0);
  Require(send(pair[0], data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size));
  // The window's end closes after the one message: a well-formed request
  // is answered, then the loop sees the end.
  shutdown(pair[0], SHUT_WR);
  const int status = ZdrHelper::ServeRequests(pair[1]);
  close(pair[1]);

  bool granted = false;
  int descriptors = 0;
  if (request.Family == AF_UNSPEC) {
    // An empty message reads as the window's end; anything else is malformed.
    Require(status == (size == 0 ? ZdrHelper::ExitWindowGone : ZdrHelper::ExitMalformed));
    Require(Answer(pair[0], granted, descriptors) == 0 && descriptors == 0);
  } else {
    Require(status == ZdrHelper::ExitWindowGone);
    Require(Answer(pair[0], granted, descriptors) == static_cast<long>(MessageSize));
    Require(granted ? descriptors >= 1 && descriptors <= request.Count : descriptors == 0);
    Require(Answer(pair[0], granted, descriptors) == 0);
  }
  close(pair[0]);
  return 0;
}
