#pragma once

// A scripted network for tests. Installed in place of the real stack, it
// answers the socket services from tables: resolver answers and failures,
// routes of routers (hop k answers an echo sent with time-to-live k), reverse
// names, crafted datagrams arriving after given delays, and failures of any
// call. It runs on a virtual millisecond clock that it also installs as the
// tick source, so round-trip times in tests are exact. Waiting advances the
// clock; nothing sleeps.
//
//   TIdSimNetwork net;            // installs itself; uninstalls when destroyed
//   net.AddHost("example.test", "192.0.2.7");
//   net.AddReverse("192.0.2.7", "example.test");
//   net.AddRoute("192.0.2.7", {{"10.0.0.254", TIdSimNetwork::TimeExceeded, 3}},
//                {TIdSimNetwork::EchoReply, 12});

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TIdSimStack;

class TIdSimNetwork {
public:
  // How a router or a destination answers an echo that reaches it.
  enum TAnswer { EchoReply, TimeExceeded, Unreachable, Silent };

  struct THop {
    QString Address;
    TAnswer Answer = TimeExceeded;
    std::uint32_t DelayMs = 1;
  };
  struct TDestination {
    TAnswer Answer = EchoReply;
    std::uint32_t DelayMs = 1;
  };

  enum class TCall { Resolve, Reverse, Open, SetTtl, Send, Wait, Receive, Close };

  struct TSent {
    QString Address;
    int Port = 0;
    int Ttl = 0;
    QByteArray Bytes;
    std::uint64_t AtMs = 0;
  };

  TIdSimNetwork();  // installs itself as the stack factory and tick source
  ~TIdSimNetwork(); // restores the real stack and clock

  TIdSimNetwork(const TIdSimNetwork &) = delete;
  TIdSimNetwork &operator=(const TIdSimNetwork &) = delete;

  // The virtual clock, in milliseconds; SetNow near 2^32 tests tick wraps.
  std::uint64_t Now() const { return FNow; }
  void SetNow(std::uint64_t ms) { FNow = ms; }
  void Advance(std::uint64_t ms) { FNow += ms; }

  // Resolver. Names not listed fail with WSAHOST_NOT_FOUND; listed failures
  // give their number (WSANO_DATA for a name without an address, for
  // instance).
  void AddHost(const QString &name, const QString &address);
  void FailHost(const QString &name, int wsaError);
  // Reverse lookups. Addresses not listed fail with WSANO_DATA.
  void AddReverse(const QString &address, const QString &name);
  // Milliseconds every forward lookup costs on the virtual clock.
  void ResolveDelay(std::uint32_t ms) { FResolveDelay = ms; }
  // Milliseconds every reverse lookup takes on the virtual clock. Lookups
  // started side by side (StartAddressToHostName) each end that long after
  // their start, all of them together; only a wait for one moves the clock.
  void ReverseDelay(std::uint32_t ms) { FReverseDelay = ms; }
  // The addresses of every reverse lookup made, in order, both kinds.
  const std::vector<QString> &ReverseLookups() const { return FReverseLookups; }

  // Echoes to destination pass the routers in order; an echo with
  // time-to-live k <= routers.size() meets router k. A destination without
  // a route answers directly (hop 1) when listed with AddRoute({}, ...), and
  // is silent when not listed at all. destination is a dotted address or a
  // name from AddHost. Answers leave with time-to-live 64, less one for each
  // router on the way back (router k: 64 - (k - 1)); an echo reply carries
  // the request's bytes, an error message quotes its first 8 bytes.
  //
  // Like a raw socket on the real kernel, the client's sockets also see the
  // request itself when it goes to an address of this machine (127.0.0.0/8
  // or ClientAddress), the moment it is sent and before any answer: on
  // loopback a request passes through the receiving side too.
  void AddRoute(const QString &destination, std::vector<THop> routers, TDestination answer);

  // A crafted datagram (IPv4 header included) that arrives delayMs after the
  // next send, or at an absolute time. Like the kernel, it reaches every
  // socket open when it arrives, is lost when none is, and is dropped with a
  // socket closed before it was received. A time already past counts as the
  // moment of the next socket call.
  void DeliverAfterNextSend(std::uint32_t delayMs, const QByteArray &datagram);
  void DeliverAt(std::uint64_t atMs, const QByteArray &datagram);
  // As DeliverAfterNextSend, for a crafted answer to that very send: the
  // request's identifier and stamp go into the datagram (IdIcmpBuilders::AnswerTo),
  // its sequence number stays as crafted.
  void AnswerAfterNextSend(std::uint32_t delayMs, const QByteArray &datagram);

  // The next `count` calls of `call` (after `skip` successful ones) fail with
  // wsaError; count -1 fails them all from then on. A failing Close is
  // counted but, like the real close, raises nothing.
  //
  // Beyond the script the stack checks what the kernel checks: time-to-live
  // 1 to 255 (or -1) else WSAEINVAL, a handle that is not open WSAENOTSOCK
  // (WSAEBADF for Id_INVALID_SOCKET), a receive with nothing queued
  // WSAEWOULDBLOCK. WaitReadable(ms) moves the clock to the first arrival
  // within ms, or by ms when nothing comes.
  void Fail(TCall call, int wsaError, int count = -1, int skip = 0);
  void ClearFailures();

  // Called after every send, with what was sent; GUI tests use it to press
  // Cancel or close the window during an echo.
  std::function<void(const TSent &)> OnSend;

  const std::vector<TSent> &Sent() const { return FSent; }
  int OpenSockets() const;
  int SocketsOpened() const { return FSocketsOpened; }
  // Datagrams handed over by ReceiveDatagram, whatever they were.
  int DatagramsReceived() const { return FDatagramsReceived; }

  // The address the client's datagrams come from.
  QString ClientAddress = QStringLiteral("10.0.0.1");
  // The same for IPv6. Routes, hosts and reverse names take IPv6 texts as
  // they take dotted ones; the answers are ICMPv6 datagrams, which reach
  // only ICMPv6 sockets (as IPv4 ones reach only the others).
  QString ClientAddress6 = QStringLiteral("2001:db8::1");

private:
  friend class TIdSimStack;
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  std::uint64_t FNow = 1000;
  std::uint32_t FResolveDelay = 0;
  std::uint32_t FReverseDelay = 0;
  std::vector<QString> FReverseLookups;
  std::vector<TSent> FSent;
  int FSocketsOpened = 0;
  int FDatagramsReceived = 0;
};
