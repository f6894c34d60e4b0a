// The socket services on a real kernel, for a user without the right to raw
// sockets: the same exchanges through a raw socket (as root) and through an
// ICMP echo socket (as an unprivileged user) give the same datagrams, but for
// the fields documented as fixed. Needs root to build the namespaces; every
// test skips without it.

#include "LabSkip.h"
#include "NetnsLab.h"
#include "icmp/IdReplyStatus.h"
#include "sockets/IdException.h"
#include "sockets/IdStackLinux.h"
#include "wire/IdIcmpEchoRequest.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

using namespace ZdrTest;

namespace {

// Lets every group of the lab's client namespace open ICMP echo sockets, or none.
void AllowEchoSockets(const TNetnsLab &lab, bool allow) {
  const TCommandResult r =
      lab.RunIn(lab.ClientNs(), {"sysctl", "-q", "-w",
                                 allow ? "net.ipv4.ping_group_range=0 2147483647" : "net.ipv4.ping_group_range=1 0"});
  if (r.Status != 0)
    throw std::runtime_error("sysctl: " + r.Output);
}

// One exchange through the socket services: open, time-to-live, send the
// echo client's request, wait up to a second, receive into `length` bytes.
// Gives the datagram in hex, "silent", or the socket error's number.
std::string Exchange(const QString &to, int ttl, int length) {
  TIdStackLinux stack;
  try {
    const TIdStackSocketHandle handle = stack.OpenRawSocket(IPPROTO_ICMP);
    stack.SetSocketTtl(handle, ttl);
    const auto request = TIdIcmpEchoRequest::Build(0x4d2, 100, 0x01020304, "12345678901234567890123456789012");
    stack.SendDatagram(handle, to, 0, request.Bytes().data(), IdIcmpRequestSize);
    if (!stack.WaitReadable(handle, 1000))
      return "silent";
    std::uint8_t area[IdIcmpReceiveBufferSize] = {};
    const int n = stack.ReceiveDatagram(handle, area, length);
    stack.CloseRawSocket(handle);
    return QByteArray(reinterpret_cast<const char *>(area), n).toHex().toStdString();
  } catch (const EIdSocketError &e) {
    return "socket error " + std::to_string(e.ErrorNumber());
  }
}

// Blanks what an echo socket cannot tell (IdPingDatagram's fixed values and
// the header checksums over them) in a datagram given in hex. The error's own
// checksum stays: a header with a valid checksum adds nothing to it.
std::string Masked(const std::string &hex) {
  QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(hex));
  if (hex == "silent" || hex.rfind("socket error", 0) == 0 || bytes.size() < 20)
    return hex;
  const auto blank = [&](int from, int count) {
    for (int k = from; k < from + count && k < bytes.size(); ++k)
      bytes[k] = 0;
  };
  blank(4, 4);  // identification, flags and fragment offset
  blank(10, 2); // header checksum
  const auto type = static_cast<std::uint8_t>(bytes.size() > 20 ? bytes[20] : 0);
  if (type == 3 || type == 11) {
    blank(28 + 4, 5);  // quoted identification, flags, time-to-live
    blank(28 + 10, 2); // quoted header checksum
  }
  return bytes.toHex().toStdString();
}

} // namespace

TEST(PingSocketKernel, SameDatagramsAsTheRawSocket) {
  ZDR_SKIP_WITHOUT_LAB();
  TNetnsLab lab("pingsock", 1);
  lab.AddRouterRoute(1, "blackhole", "198.19.9.0/24");
  AllowEchoSockets(lab, true);

  const QString destination = QString::fromStdString(lab.DestinationAddress());
  const struct {
    const char *Name;
    QString To;
    int Ttl;
    int Length;
    int Type; // ICMP type of the answer; -1 for none
  } cases[] = {
      {"echo reply", destination, 64, IdIcmpReceiveBufferSize, 0},
      {"echo reply cut by a short receive area", destination, 64, 40, 0},
      {"time exceeded", destination, 1, IdIcmpReceiveBufferSize, 11},
      {"destination unreachable", QString::fromStdString(TNetnsLab::UnroutedAddress()), 64, IdIcmpReceiveBufferSize, 3},
      // r1 drops it without a word.
      {"silence", QStringLiteral("198.19.9.9"), 64, IdIcmpReceiveBufferSize, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const TCommandResult raw = lab.RunInClient([&] { return Exchange(c.To, c.Ttl, c.Length); });
    const TCommandResult echo = lab.RunInClient([&] {
      if (std::string why = ZdrTest::BecomeNobody(); !why.empty())
        throw std::runtime_error(why);
      return Exchange(c.To, c.Ttl, c.Length);
    });
    ASSERT_EQ(raw.Status, 0) << raw.Output;
    ASSERT_EQ(echo.Status, 0) << echo.Output;
    const QByteArray got = QByteArray::fromHex(QByteArray::fromStdString(raw.Output));
    if (c.Type < 0)
      EXPECT_EQ(raw.Output, "silent");
    else
      EXPECT_TRUE(got.size() > 20 && got[20] == c.Type) << raw.Output;
    EXPECT_EQ(Masked(echo.Output), Masked(raw.Output));
  }
}

TEST(PingSocketKernel, RefusedEchoSocketsLeaveAccessDenied) {
  ZDR_SKIP_WITHOUT_LAB();
  TNetnsLab lab("pingsock", 0);
  AllowEchoSockets(lab, false);
  const TCommandResult r = lab.RunInClient([&] {
    if (std::string why = ZdrTest::BecomeNobody(); !why.empty())
      throw std::runtime_error(why);
    return Exchange(QString::fromStdString(lab.DestinationAddress()), 64, IdIcmpReceiveBufferSize);
  });
  EXPECT_EQ(r.Status, 0) << r.Output;
  EXPECT_EQ(r.Output, "socket error 10013");
}
