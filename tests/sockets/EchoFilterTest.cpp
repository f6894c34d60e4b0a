// The kernel's filter on the stack's raw ICMP sockets: of every ICMP type
// below 32 that reaches the machine, only echo reply, destination
// unreachable and time exceeded get through to the echo client's socket. A
// plain raw socket beside it shows that all of them did arrive.

#include "NetnsLab.h"
#include "sim/IdIcmpBuilders.h"
#include "sockets/IdEchoFilter.h"
#include "sockets/IdStackLinux.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>
#include <vector>

using namespace ZdrTest;

namespace {

// The types sent: every one defined, and one that is not.
std::vector<std::uint8_t> TypesSent() {
  std::vector<std::uint8_t> types;
  for (int t = 0; t <= 18; ++t)
    types.push_back(static_cast<std::uint8_t>(t));
  types.push_back(255);
  return types;
}

// An ICMP message of this type, 40 bytes, from 127.0.0.1 to itself; the
// errors quote an echo request, the others carry one's fields, the low byte
// of its sequence number being tag.
QByteArray Message(std::uint8_t type, std::uint8_t tag = 0) {
  const std::uint32_t loopback = IdParseDottedQuad("127.0.0.1").value();
  QByteArray request(40, 'x');
  request[0] = 8;
  request[7] = static_cast<char>(tag);
  const QByteArray datagram = (type == 3 || type == 4 || type == 5 || type == 11 || type == 12)
                                  ? IdIcmpBuilders::ErrorQuoting(loopback, loopback, 64, type, 0, loopback, request, 12)
                                  : IdIcmpBuilders::EchoReply(loopback, loopback, 64, request, type);
  return datagram.mid(20); // the kernel puts its own header in front
}

// The ICMP types of everything that reaches a socket until a marker (an
// echo reply with that low byte of its sequence number) has come, and what
// comes soon after it: the kernel's own answers may still be on their way.
std::set<int> TypesReceived(TIdStack &stack, int fd, std::uint8_t marker) {
  std::set<int> types;
  std::uint8_t buffer[1024];
  bool marked = false;
  while (stack.WaitReadable(fd, marked ? 200 : 2000)) {
    const int n = stack.ReceiveDatagram(fd, buffer, sizeof buffer);
    const int h = (buffer[0] & 0x0F) * 4;
    if (n < h + 8)
      continue;
    types.insert(buffer[h]);
    marked = marked || (buffer[h] == 0 && buffer[h + 7] == marker);
  }
  return types;
}

} // namespace

TEST(EchoFilter, OnlyAnswerTypesReachTheEchoSocket) {
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    GTEST_SKIP() << why;
  TScratchNetns scratch("kernel");
  TNetnsEnter enter(scratch.Name());
  TIdStackLinux stack;
  const TIdStackSocketHandle echo = stack.OpenRawSocket(IPPROTO_ICMP);
  const int plain = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  ASSERT_GE(plain, 0);

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  constexpr std::uint8_t Marker = 0x5A;
  std::vector<QByteArray> messages;
  for (const std::uint8_t type : TypesSent())
    messages.push_back(Message(type));
  messages.push_back(Message(0, Marker)); // last
  for (const QByteArray &m : messages)
    ASSERT_EQ(sendto(plain, m.constData(), static_cast<size_t>(m.size()), 0, reinterpret_cast<const sockaddr *>(&to),
                     sizeof to),
              m.size());

  const std::set<int> all = TypesReceived(stack, plain, Marker);
  for (const std::uint8_t type : TypesSent())
    EXPECT_EQ(all.count(type), 1u) << "type " << int(type) << " arrived at the plain socket";

  // The kernel answers the echo request (8) and the timestamp request (13)
  // too, with an echo reply and a timestamp reply; the latter is filtered.
  // The filter has a bit for types 0 to 31 only: 255 passes, and is left to
  // the echo client's classification.
  EXPECT_EQ(TypesReceived(stack, echo, Marker), (std::set<int>{0, 3, 11, 255}));

  close(plain);
  stack.CloseRawSocket(echo);
}

// The filter is the stack's own doing: on a socket of another protocol the
// kernel refuses it, and the socket goes on as before.
TEST(EchoFilter, RefusedOnOtherProtocols) {
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    GTEST_SKIP() << why;
  const int icmp = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  const int udp = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_UDP);
  ASSERT_GE(icmp, 0);
  ASSERT_GE(udp, 0);
  EXPECT_TRUE(IdApplyEchoFilter(icmp));
  EXPECT_FALSE(IdApplyEchoFilter(udp));
  close(icmp);
  close(udp);
}
