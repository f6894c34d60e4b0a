// Raw sockets of the Linux stack against the real kernel. Each test runs in
// a namespace of its own, so the loopback traffic it sees is its own.

#include "LabSkip.h"
#include "NetnsLab.h"
#include "sockets/IdException.h"
#include "sockets/IdStackLinux.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace ZdrTest;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Written big-endian into bytes 4 and 5 of every request.
constexpr std::uint16_t KIdentifier = 0x5a17;

// An ICMP echo request in network byte order, checksum included.
Bytes EchoRequest(std::uint16_t sequence, std::size_t payload = 32) {
  // Type 8 with code 0. The checksum bytes stay zero while the sum is taken.
  Bytes b(8 + payload, 0);
  b[0] = 8;
  b[4] = KIdentifier >> 8;
  b[5] = KIdentifier & 0xFF;
  b[6] = static_cast<std::uint8_t>(sequence >> 8);
  b[7] = static_cast<std::uint8_t>(sequence);
  // Payload is the letters a to z, repeating.
  for (std::size_t i = 0; i < payload; ++i)
    b[8 + i] = static_cast<std::uint8_t>('a' + i % 26);
  // Internet checksum: big-endian 16-bit words are summed, with an odd last byte padded by a zero.
  // Carries fold back into the low half, and the complement is stored. For example, a sum of
  // 0x12345 folds to 0x2346, and 0xDCB9 is stored.
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < b.size(); i += 2)
    sum += static_cast<std::uint32_t>(b[i] << 8) + (i + 1 < b.size() ? b[i + 1] : 0);
  while (sum >> 16)
    sum = (sum & 0xFFFF) + (sum >> 16);
  b[2] = static_cast<std::uint8_t>(~sum >> 8);
  b[3] = static_cast<std::uint8_t>(~sum);
  return b;
}

// A received IPv4 datagram, read the way the echo client reads it.
struct TDatagram {
  Bytes Data;
  // Low nibble of the first byte times four: 0x45 gives 20.
  std::size_t Header() const { return static_cast<std::size_t>(Data.at(0) & 0x0F) * 4; }
  int Ttl() const { return Data.at(8); }
  int Protocol() const { return Data.at(9); }
  std::string Address(std::size_t at) const {
    return std::to_string(Data.at(at)) + "." + std::to_string(Data.at(at + 1)) + "." + std::to_string(Data.at(at + 2)) +
           "." + std::to_string(Data.at(at + 3));
  }
  std::string Source() const { return Address(12); }
  std::string Destination() const { return Address(16); }
  int Type() const { return Data.at(Header()); }
  int Code() const { return Data.at(Header() + 1); }
  // The sequence number of an echo, or of the echo an error message quotes.
  int Sequence() const {
    // For an echo, the sequence sits at bytes 6 and 7 of the ICMP header. Types 3 and 11 quote the
    // request after their own 8 bytes, behind the quoted IP header with its own length. With two
    // 20-byte headers the sequence is at 20 + 8 + 20 + 6 = 54.
    std::size_t at = Header() + 6;
    if (Type() == 3 || Type() == 11)
      at = Header() + 8 + static_cast<std::size_t>(Data.at(Header() + 8) & 0x0F) * 4 + 6;
    return Data.at(at) << 8 | Data.at(at + 1);
  }
};

// A wait that runs out gives an empty datagram; its accessors use at(), so reading one throws
// std::out_of_range.
TDatagram Receive(TIdStack &stack, TIdStackSocketHandle h) {
  if (!stack.WaitReadable(h, 3000))
    return {};
  Bytes buffer(1024, 0);
  const int n = stack.ReceiveDatagram(h, buffer.data(), static_cast<int>(buffer.size()));
  // Shrinks to the bytes actually received, so size checks see the datagram's length.
  buffer.resize(static_cast<std::size_t>(n));
  return {buffer};
}

void Send(TIdStack &stack, TIdStackSocketHandle h, const QString &address, const Bytes &bytes) {
  stack.SendDatagram(h, address, 0, bytes.data(), static_cast<int>(bytes.size()));
}

class RawLoopback : public ::testing::Test {
protected:
  // The skip macro returns from SetUp before anything is built. The namespace is made, then
  // entered, then the stack is opened inside it. Members are destroyed in reverse order, so the
  // stack closes before the namespace is left and then removed.
  void SetUp() override {
    ZDR_SKIP_WITHOUT_LAB();
    FScratch = std::make_unique<TScratchNetns>("sockets");
    FEnter = std::make_unique<TNetnsEnter>(FScratch->Name());
    FStack = std::make_unique<TIdStackLinux>();
  }

  std::unique_ptr<TScratchNetns> FScratch;
  std::unique_ptr<TNetnsEnter> FEnter;
  std::unique_ptr<TIdStackLinux> FStack; // destroyed first: closes what a test left open
};

// Gives the socket error number, or 0 when the call returns normally; any other exception passes
// through.
int SocketError(const std::function<void()> &call) {
  try {
    call();
  } catch (const EIdSocketError &e) {
    return e.ErrorNumber();
  }
  return 0;
}

} // namespace

// On loopback our own request passes through the receiving side too: a
// plain raw socket sees it go out, then the reply. The stack's socket lets
// through only what can answer an echo, so it sees the reply alone.
TEST_F(RawLoopback, EchoIsSeenGoingOutAndComingBack) {
  TIdStack &stack = *FStack;
  // A raw ICMP socket with no filter of its own, to watch both directions of the exchange.
  const int watcher = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  ASSERT_GE(watcher, 0);
  const TIdStackSocketHandle h = stack.OpenRawSocket(IPPROTO_ICMP);
  ASSERT_GE(h, 0);
  stack.SetSocketTtl(h, 33);
  int ttl = 0;
  socklen_t length = sizeof ttl;
  // The handle is the kernel's descriptor, so getsockopt can read back the time-to-live the stack
  // set.
  ASSERT_EQ(getsockopt(h, IPPROTO_IP, IP_TTL, &ttl, &length), 0);
  EXPECT_EQ(ttl, 33);

  const Bytes request = EchoRequest(0x1234);
  Send(stack, h, "127.0.0.1", request);

  const TDatagram out = Receive(stack, watcher);
  // The outgoing request: a 20-byte IP header in front of the request bytes, unchanged.
  ASSERT_EQ(out.Data.size(), 20 + request.size());
  EXPECT_EQ(out.Protocol(), IPPROTO_ICMP);
  EXPECT_EQ(out.Ttl(), 33);
  EXPECT_EQ(out.Type(), 8);
  EXPECT_EQ(out.Sequence(), 0x1234);
  EXPECT_EQ(Bytes(out.Data.begin() + 20, out.Data.end()), request);
  // After the request, the watcher's next datagram is the reply.
  EXPECT_EQ(Receive(stack, watcher).Type(), 0);

  const TDatagram back = Receive(stack, h);
  ASSERT_EQ(back.Data.size(), 20 + request.size());
  EXPECT_EQ(back.Type(), 0);
  EXPECT_EQ(back.Sequence(), 0x1234);
  EXPECT_EQ(back.Source(), "127.0.0.1");

  // The request itself never reached the stack's socket: only the reply was queued.
  EXPECT_FALSE(stack.WaitReadable(h, 0));
  close(watcher);
  stack.CloseRawSocket(h);
}

TEST_F(RawLoopback, DottedAddressWithLeadingZerosIsDecimal) {
  // Read as octal, 0127 would be 87: unreachable in a namespace with only
  // its loopback.
  const TIdStackSocketHandle h = FStack->OpenRawSocket(IPPROTO_ICMP);
  Send(*FStack, h, "0127.000.000.001", EchoRequest(7));
  const TDatagram out = Receive(*FStack, h);
  ASSERT_FALSE(out.Data.empty());
  EXPECT_EQ(out.Destination(), "127.0.0.1");
  FStack->CloseRawSocket(h);
}

TEST_F(RawLoopback, ShortBufferGetsTheFirstBytesOfTheDatagram) {
  const TIdStackSocketHandle h = FStack->OpenRawSocket(IPPROTO_ICMP);
  Send(*FStack, h, "127.0.0.1", EchoRequest(8));
  ASSERT_TRUE(FStack->WaitReadable(h, 3000));
  std::uint8_t buffer[12] = {};
  // Only 10 of the 12 bytes are offered; the datagram is cut there and the call reports 10.
  EXPECT_EQ(FStack->ReceiveDatagram(h, buffer, 10), 10);
  // Version 4 with a 20-byte header.
  EXPECT_EQ(buffer[0], 0x45);
  EXPECT_EQ(buffer[9], IPPROTO_ICMP);
  EXPECT_EQ(buffer[10], 0); // nothing written past the length
  FStack->CloseRawSocket(h);
}

TEST_F(RawLoopback, WaitWithNothingArrivingIsFalseWithoutError) {
  const TIdStackSocketHandle h = FStack->OpenRawSocket(IPPROTO_ICMP);
  EXPECT_FALSE(FStack->WaitReadable(h, 50));
  // Zero looks once without waiting.
  EXPECT_FALSE(FStack->WaitReadable(h, 0));
  EXPECT_FALSE(FStack->WaitReadable(h, -5)); // looks once, never waits for ever
  FStack->CloseRawSocket(h);
}

TEST_F(RawLoopback, FailuresRaiseTheirWindowsSocketsNumbers) {
  TIdStack &stack = *FStack;
  const TIdStackSocketHandle h = stack.OpenRawSocket(IPPROTO_ICMP);
  const TIdStackSocketHandle closed = stack.OpenRawSocket(IPPROTO_ICMP);
  stack.CloseRawSocket(closed);
  const Bytes echo = EchoRequest(9);
  std::uint8_t buffer[64];

  const struct {
    const char *Name;
    std::function<void()> Call;
    int WsaError;
  } cases[] = {
      {"time-to-live 0", [&] { stack.SetSocketTtl(h, 0); }, 10022},
      {"time-to-live 256", [&] { stack.SetSocketTtl(h, 256); }, 10022},
      {"send to a name", [&] { Send(stack, h, "example.test", echo); }, 10022},
      {"send to a network without route", [&] { Send(stack, h, "198.18.0.1", echo); }, 10051},
      {"time-to-live on a closed socket", [&] { stack.SetSocketTtl(closed, 64); }, 10009},
      {"send on a closed socket", [&] { Send(stack, closed, "127.0.0.1", echo); }, 10009},
      {"wait on a closed socket", [&] { stack.WaitReadable(closed, 10); }, 10009},
      {"wait on no socket", [&] { stack.WaitReadable(Id_INVALID_SOCKET, 10); }, 10009},
      {"receive on a closed socket", [&] { stack.ReceiveDatagram(closed, buffer, 64); }, 10009},
      {"raw socket of protocol -1", [&] { stack.OpenRawSocket(-1); }, 10022},
      {"send of a negative length", [&] { stack.SendDatagram(h, "127.0.0.1", 0, echo.data(), -1); }, 10014},
      {"send from no bytes", [&] { stack.SendDatagram(h, "127.0.0.1", 0, nullptr, 8); }, 10014},
      {"receive of a negative length", [&] { stack.ReceiveDatagram(h, buffer, -1); }, 10014},
      {"receive into no buffer", [&] { stack.ReceiveDatagram(h, nullptr, 64); }, 10014},
      {"receive on no socket", [&] { stack.ReceiveDatagram(Id_INVALID_SOCKET, buffer, 64); }, 10009},
  };
  // Each row is checked apart: a call that raises nothing shows as 0.
  for (const auto &c : cases)
    EXPECT_EQ(SocketError(c.Call), c.WsaError) << c.Name;

  try {
    Send(stack, h, "198.18.0.1", echo);
    FAIL() << "no exception";
  } catch (const EIdSocketError &e) {
    // The message carries the number and then its text, separated by CR LF.
    EXPECT_EQ(e.Message(), QStringLiteral("Socket Error # 10051\r\nNetwork is unreachable."));
  }
  stack.CloseRawSocket(h);
}

TEST_F(RawLoopback, OversizeSendIsPackageSizeTooBig) {
  const TIdStackSocketHandle h = FStack->OpenRawSocket(IPPROTO_ICMP);
  // 70000 bytes is larger than an IPv4 datagram can be.
  const Bytes huge(70000, 0x45);
  try {
    Send(*FStack, h, "127.0.0.1", huge);
    FAIL() << "no exception";
  } catch (const EIdSocketError &e) {
    FAIL() << "a socket error: " << e.what();
  } catch (const EIdException &e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Package Size Too Big."));
  }
  FStack->CloseRawSocket(h);
}

TEST_F(RawLoopback, CloseIgnoresFailures) {
  const TIdStackSocketHandle h = FStack->OpenRawSocket(IPPROTO_ICMP);
  FStack->CloseRawSocket(h);
  EXPECT_NO_THROW(FStack->CloseRawSocket(h));
  EXPECT_NO_THROW(FStack->CloseRawSocket(Id_INVALID_SOCKET));
}

namespace {

// Atomic because the signal handler changes it.
std::atomic<int> GSignals{0};
void CountSignal(int) { ++GSignals; }

// Installs a handler without SA_RESTART, so a signal interrupts poll.
class TSignalCounter {
public:
  // Value-initialised flags leave SA_RESTART out. The handler it replaces is kept and put back by
  // the destructor.
  TSignalCounter() {
    GSignals = 0;
    struct sigaction action {};
    action.sa_handler = CountSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR2, &action, &FPrevious);
  }
  ~TSignalCounter() { sigaction(SIGUSR2, &FPrevious, nullptr); }

private:
  struct sigaction FPrevious {};
};

} // namespace

// The signal comes at 100 ms into a 400 ms wait with nothing to arrive. The wait must neither
// throw nor return early.
TEST_F(RawLoopback, SignalDuringTheWaitResumesWithTheTimeLeft) {
  TSignalCounter counter;
  const TIdStackSocketHandle h = FStack->OpenRawSocket(IPPROTO_ICMP);
  const pthread_t waiter = pthread_self();
  // pthread_kill sends the signal to the waiting test thread rather than to the process.
  std::thread interrupter([waiter] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(waiter, SIGUSR2);
  });
  const auto start = std::chrono::steady_clock::now();
  bool readable = true;
  EXPECT_NO_THROW(readable = FStack->WaitReadable(h, 400));
  const auto waited = std::chrono::steady_clock::now() - start;
  interrupter.join();
  EXPECT_FALSE(readable);
  EXPECT_EQ(GSignals.load(), 1);
  // An interrupted wait that gave up early would end near 100 ms; the full
  // wait is what the caller asked for (less the clock's millisecond rounding).
  EXPECT_GE(waited, std::chrono::milliseconds(390));
  FStack->CloseRawSocket(h);
}

TEST_F(RawLoopback, DatagramAfterASignalIsStillSeen) {
  TSignalCounter counter;
  const TIdStackSocketHandle h = FStack->OpenRawSocket(IPPROTO_ICMP);
  const pthread_t waiter = pthread_self();
  TIdStack &stack = *FStack;
  // Interrupts the wait at 100 ms and sends at 200 ms on the same handle, so the loopback reply
  // arrives after the interruption, inside the 10 s wait.
  std::thread sender([&stack, h, waiter] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(waiter, SIGUSR2);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Send(stack, h, "127.0.0.1", EchoRequest(10));
  });
  bool readable = false;
  EXPECT_NO_THROW(readable = stack.WaitReadable(h, 10000));
  sender.join();
  EXPECT_TRUE(readable);
  EXPECT_EQ(GSignals.load(), 1);
  stack.CloseRawSocket(h);
}

// A router's destination-unreachable messages reach the raw socket as
// datagrams, and leave it fit for the next send and receive.
TEST(RawRouter, UnreachableMessagesArriveAsDatagrams) {
  ZDR_SKIP_WITHOUT_LAB();
  TNetnsLab lab("sockets", 1);
  lab.AddRouterRoute(1, "unreachable", "198.19.1.0/24");
  lab.AddRouterRoute(1, "prohibit", "198.19.2.0/24");

  // A router sends at most five of these to one address in a burst, so the
  // table stays below that.
  const struct {
    const char *Name;
    const char *Address;
    int Code;
    int Rounds; // echoes sent over one socket
  } cases[] = {
      {"no route: network unreachable", "198.19.0.1", 0, 1},
      {"unreachable route: host unreachable", "198.19.1.1", 1, 1},
      {"prohibit route: administratively prohibited", "198.19.2.1", 13, 2},
  };

  TNetnsEnter enter(lab.ClientNs());
  TIdStackLinux stack;
  // Runs on across all cases, one per echo: 20, 21, 22, then 23. Each answer is checked against
  // the request it quotes.
  int sequence = 20;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const TIdStackSocketHandle h = stack.OpenRawSocket(IPPROTO_ICMP);
    for (int round = 0; round < c.Rounds; ++round, ++sequence) {
      SCOPED_TRACE(round);
      // Sending must succeed even on a socket that already took an unreachable answer, as the
      // second prohibit round does.
      ASSERT_NO_THROW(Send(stack, h, c.Address, EchoRequest(static_cast<std::uint16_t>(sequence))));
      TDatagram answer;
      ASSERT_NO_THROW(answer = Receive(stack, h));
      ASSERT_FALSE(answer.Data.empty()) << "nothing arrived";
      EXPECT_EQ(answer.Type(), 3);
      EXPECT_EQ(answer.Code(), c.Code);
      // The router, not the destination, answers.
      EXPECT_EQ(answer.Source(), lab.RouterAddress(1));
      EXPECT_EQ(answer.Sequence(), sequence);
    }
    stack.CloseRawSocket(h);
  }
}
