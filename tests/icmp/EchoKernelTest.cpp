// The echo client over the Linux stack and the real kernel. Each test brings
// its own network namespaces, so the ICMP traffic it sees is its own and
// nothing it sends leaves the machine.

#include "LabSkip.h"
#include "NetnsLab.h"
#include "icmp/IdIcmpClient.h"
#include "sockets/IdException.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

using namespace ZdrTest;

namespace {

const QString KPayload = QStringLiteral("12345678901234567890123456789012");

// Every OnReply of one echo.
struct TEcho {
  std::vector<TReplyStatus> Replies;
};

// One echo as the runs send it: time-to-live first, then the echo with
// sequence number 100.
TEcho Echo(const QString &host, int ttl, int timeoutMs = 3000) {
  TEcho echo;
  TIdIcmpClient client;
  client.Host(host);
  client.ReceiveTimeout(timeoutMs);
  client.OnReply = [&](TIdComponent *, const TReplyStatus &status) { echo.Replies.push_back(status); };
  client.SetTimeToLive(ttl);
  client.SendEcho(KPayload, 100);
  return echo;
}

// What one echo gave, as text a forked child can hand back.
std::string EchoOutcome(const QString &host) {
  try {
    const TEcho echo = Echo(host, 100);
    std::string text = "replies " + std::to_string(echo.Replies.size());
    for (const auto &r : echo.Replies)
      text += " " + r.ReplyAddress.toStdString() + " kind " + std::to_string(static_cast<int>(r.ReplyKind));
    return text;
  } catch (const EIdSocketError &e) {
    return "socket error " + std::to_string(e.ErrorNumber());
  }
}

} // namespace

TEST(KernelEcho, LoopbackAnswers) {
  ZDR_SKIP_WITHOUT_LAB();
  TScratchNetns scratch("kernel");
  TNetnsEnter enter(scratch.Name());

  for (const QString &host : {QStringLiteral("127.0.0.1"), QStringLiteral("LocalHost")}) {
    SCOPED_TRACE(host.toStdString());
    const TEcho echo = Echo(host, 100);
    ASSERT_EQ(echo.Replies.size(), 1u);
    const TReplyStatus &r = echo.Replies[0];
    EXPECT_EQ(r.ReplyKind, rkEchoReply);
    EXPECT_EQ(r.ReplyAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(r.ReplySequence, 100);
    EXPECT_EQ(r.ReplyBytes, 72);
    // On loopback the request itself passes through the receiving side
    // before the reply; a request is never the answer, the kernel's reply
    // (time-to-live 64) is.
    EXPECT_EQ(r.IcmpType, 0);
    EXPECT_EQ(r.ReplyTtl, 64);
  }
}

TEST(KernelEcho, WithoutTheRightToRawSocketsAccessIsDenied) {
  ZDR_SKIP_WITHOUT_LAB();
  const auto result = RunInChild([]() -> std::string {
    // A network namespace of its own keeps ping_group_range at the kernel's
    // default, which admits nobody to ICMP echo sockets: the refusal then
    // does not depend on how this host is set up.
    if (unshare(CLONE_NEWNET) != 0)
      return "unshare failed";
    // Take CAP_NET_RAW away from this child only.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
      return "capget failed";
    const unsigned bit = 1u << CAP_NET_RAW;
    data[0].effective &= ~bit;
    data[0].permitted &= ~bit;
    data[0].inheritable &= ~bit;
    if (syscall(SYS_capset, &header, data) != 0)
      return "capset failed";

    TIdIcmpClient client;
    client.Host("127.0.0.1");
    int replies = 0;
    client.OnReply = [&](TIdComponent *, const TReplyStatus &) { ++replies; };
    try {
      client.SetTimeToLive(100);
      return "no exception";
    } catch (const EIdSocketError &e) {
      return std::to_string(e.ErrorNumber()) + "|" + e.Message().toStdString() + "|" + std::to_string(replies);
    }
  });
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Output, "10013|Socket Error # 10013\r\nAccess denied.|0");
}

TEST(KernelEcho, RoutersAndDestinationAnswerInTurn) {
  ZDR_SKIP_WITHOUT_LAB();
  TNetnsLab lab("kernel", 2);
  TNetnsEnter enter(lab.ClientNs());

  const QString destination = QString::fromStdString(lab.DestinationAddress());
  const QString unrouted = QString::fromStdString(TNetnsLab::UnroutedAddress());
  const QString r1 = QString::fromStdString(lab.RouterAddress(1));
  const QString r2 = QString::fromStdString(lab.RouterAddress(2));

  // Senders start at time-to-live 64, less one for each router passed.
  // Error messages quote the whole 72-byte request behind 28 bytes of their own.
  const struct {
    QString Host;
    int Ttl;
    TReplyKind Kind;
    int IcmpType;
    QString From;
    int ReplyTtl;
    int ReplyBytes;
  } cases[] = {
      {destination, 1, rkTtlExceeded, 11, r1, 64, 100},      {destination, 2, rkTtlExceeded, 11, r2, 63, 100},
      {destination, 3, rkEchoReply, 0, destination, 62, 72}, {destination, 100, rkEchoReply, 0, destination, 62, 72},
      {unrouted, 100, rkUnreachable, 3, r1, 64, 100},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Host.toStdString() + " ttl " + std::to_string(c.Ttl));
    const TEcho echo = Echo(c.Host, c.Ttl);
    ASSERT_EQ(echo.Replies.size(), 1u);
    const TReplyStatus &r = echo.Replies[0];
    EXPECT_EQ(r.ReplyKind, c.Kind);
    EXPECT_EQ(r.IcmpType, c.IcmpType);
    EXPECT_EQ(r.ReplyAddress, c.From);
    EXPECT_EQ(r.ReplyTtl, c.ReplyTtl);
    EXPECT_EQ(r.ReplyBytes, c.ReplyBytes);
    EXPECT_EQ(r.ReplySequence, 100);
  }
}

TEST(KernelEcho, SilentRouterTimesOutAndTheNextHopStillAnswers) {
  ZDR_SKIP_WITHOUT_LAB();
  if (const std::string why = TNetnsLab::FilterUnavailable(); !why.empty())
    GTEST_SKIP() << why;
  TNetnsLab lab("kernel", 1);
  lab.DropTimeExceeded(1);
  TNetnsEnter enter(lab.ClientNs());
  const QString destination = QString::fromStdString(lab.DestinationAddress());

  const TEcho silent = Echo(destination, 1, 300);
  ASSERT_EQ(silent.Replies.size(), 1u);
  EXPECT_EQ(silent.Replies[0].ReplyKind, rkTimedOut);
  EXPECT_EQ(silent.Replies[0].ReplyAddress, QStringLiteral("0.0.0.0"));
  EXPECT_EQ(silent.Replies[0].ReplyBytes, 0);

  const TEcho through = Echo(destination, 2);
  ASSERT_EQ(through.Replies.size(), 1u);
  EXPECT_EQ(through.Replies[0].ReplyKind, rkEchoReply);
  EXPECT_EQ(through.Replies[0].ReplyAddress, destination);
}

TEST(KernelEcho, HostNamesAreResolvedOrRaiseWithoutAReply) {
  ZDR_SKIP_WITHOUT_LAB();
  TNetnsLab lab("kernel", 1);
  lab.AddHost("destination.lab.test", lab.DestinationAddress());

  const auto named = lab.RunInClient([] { return EchoOutcome("destination.lab.test"); });
  EXPECT_EQ(named.Status, 0);
  EXPECT_EQ(named.Output, "replies 1 " + lab.DestinationAddress() + " kind 0");

  // 11001 where the resolver can tell the name does not exist; with no name
  // server in reach it may say try again (11002) or fail (11003, 11004).
  const auto invalid = lab.RunInClient([] { return EchoOutcome("zdr-no-such-host.invalid"); });
  EXPECT_EQ(invalid.Status, 0);
  EXPECT_TRUE(invalid.Output == "socket error 11001" || invalid.Output == "socket error 11002" ||
              invalid.Output == "socket error 11003" || invalid.Output == "socket error 11004")
      << invalid.Output;
}
