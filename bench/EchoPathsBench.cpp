// One echo on loopback through each other way of sending, set against the
// bare system calls of that way: the kernel's echo socket against a bare
// echo-socket loop, and the prober against the bare raw-socket loop (its
// echoes go over the socket pair to the prober and back). Each way with
// socket services of its own: they keep the way that worked, and the
// sockets of it, for as long as it works.

#include "BenchSupport.h"

#include "icmp/IdIcmpClient.h"
#include "wire/IdIcmpEchoRequest.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <linux/capability.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ZdrBench {
namespace {

const QString kPayload = QStringLiteral("12345678901234567890123456789012");

[[noreturn]] void Fail(const char *call) { throw std::runtime_error(std::string(call) + ": " + std::strerror(errno)); }

// Who may open echo sockets in this thread's namespace.
void PingGroupRange(const char *range) { std::ofstream("/proc/sys/net/ipv4/ping_group_range") << range; }

// CAP_NET_RAW in this thread's effective set, on or off (it stays permitted).
void RawRight(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, data) != 0)
    Fail("capget");
  if (on)
    data[0].effective |= 1u << CAP_NET_RAW;
  else
    data[0].effective &= ~(1u << CAP_NET_RAW);
  if (syscall(SYS_capset, &header, data) != 0)
    Fail("capset");
}

// The echo socket's bare loop: the raw one's calls over SOCK_DGRAM.
void BareEchoSocketEchoes(int count) { MinimalEchoes(count, SOCK_DGRAM); }

struct TPair {
  double Ours = 0;
  double Bare = 0;
  double Ratio = 0;
};

// Echoes/s of ours and of the bare loop, in alternating halves of `echoes`
// each, and the median ratio of their times. `pauseMs` passes, untimed,
// before each of ours.
TPair Measure(const TOptions &options, const std::function<void(int)> &ours, const std::function<void(int)> &bare,
              int echoes = 500, int pauseMs = 0) {
  const int kEchoes = echoes;
  const auto pause = [&] {
    if (pauseMs > 0)
      usleep(static_cast<useconds_t>(pauseMs) * 1000u);
  };
  pause();
  ours(std::min(200, echoes));
  bare(200);
  std::vector<double> oursRate, bareRate, ratios;
  for (int rep = 0; rep < options.Reps * 4; ++rep) {
    std::int64_t oursNs = 0, bareNs = 0;
    for (int half = 0; half < 2; ++half) {
      const bool oursNow = (half == 0) == (rep % 2 == 0);
      if (oursNow)
        pause();
      const std::int64_t start = MonotonicNs();
      (oursNow ? ours : bare)(kEchoes);
      (oursNow ? oursNs : bareNs) = MonotonicNs() - start;
    }
    oursRate.push_back(kEchoes * 1e9 / double(oursNs));
    bareRate.push_back(kEchoes * 1e9 / double(bareNs));
    ratios.push_back(double(oursNs) / double(bareNs));
  }
  return {Median(oursRate), Median(bareRate), Median(ratios)};
}

} // namespace

void BenchEchoPaths(TTable &table, const TOptions &options) {
  // The echo client of the way measured; the last one gone takes the
  // socket services down with it.
  std::unique_ptr<TIdIcmpClient> client;
  int unanswered = 0;
  const auto freshClient = [&] {
    client.reset();
    client = std::make_unique<TIdIcmpClient>();
    client->Host(QStringLiteral("127.0.0.1"));
    client->OnReply = [&](TIdComponent *, const TReplyStatus &status) {
      if (status.ReplyKind != rkEchoReply || status.ReplyAddress != QLatin1String("127.0.0.1"))
        ++unanswered;
    };
  };
  const auto ourEchoes = [&](int count) {
    for (int k = 0; k < count; ++k) {
      client->SetTimeToLive(100);
      client->SendEcho(kPayload, 100);
    }
  };

  freshClient();
  PingGroupRange("0 2147483647");
  const TPair echo = Measure(options, ourEchoes, BareEchoSocketEchoes);
  PingGroupRange("1 0");
  table.Add({"1b", "Echo on loopback through the echo socket, echoes/s", Fixed(echo.Ours, 0), Fixed(echo.Bare, 0),
             Fixed(echo.Ratio, 2) + "x time", "<= 1.2x", Verdict(echo.Ratio <= 1.2)});

  freshClient();
  // Without the right in this thread, the stack goes to the prober; the
  // bare loop opens its raw sockets with it. The prober sends at most 500
  // echoes a second: batches of 400, each after a second's pause, measure
  // what one echo costs rather than the limit.
  const TPair prober = Measure(
      options,
      [&](int count) {
        RawRight(false);
        ourEchoes(count);
        RawRight(true);
      },
      [](int count) { MinimalEchoes(count); }, 400, 1050);
  table.Add({"1c", "Echo on loopback through the prober, echoes/s", Fixed(prober.Ours, 0), Fixed(prober.Bare, 0),
             Fixed(prober.Ratio, 2) + "x time", "<= 2x (vs bare raw)", Verdict(prober.Ratio <= 2.0)});
  if (unanswered)
    table.Note("Items 1b/1c: " + std::to_string(unanswered) + " echoes of ours were not answered by 127.0.0.1.");
}

} // namespace ZdrBench
