#include "sim/IdSimNetwork.h"

#include "sim/IdIcmpBuilders.h"
#include "sockets/IdAddressText.h"
#include "sockets/IdException.h"
#include "sockets/IdStack.h"
#include "sockets/IdTicks.h"
#include "sockets/IdWinsockErrors.h"
#include "wire/IdIcmpHeader.h"
#include "wire/IdIcmpv6Header.h"

#include <netinet/in.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <utility>

using namespace IdWinsock;

namespace {

// Codes of the errors a route's routers send.
constexpr std::uint8_t CodeTtlExceededInTransit = 0;
constexpr std::uint8_t CodeHostUnreachable = 1;
constexpr std::uint8_t CodeAddressUnreachable6 = 3;

// Whether a datagram is IPv6, by its version: it reaches only ICMPv6
// sockets, and an IPv4 one only the others.
bool IsIpv6Datagram(const QByteArray &datagram) {
  return !datagram.isEmpty() && (static_cast<std::uint8_t>(datagram[0]) >> 4) == 6;
}

// The number of a dotted address in the tables; an IPv6 text or a name
// that is no address gives 0, which no route or host uses.
std::uint32_t Ipv4(const QString &text) { return IdAddressText::ParseDottedQuad(text).value_or(0); }

// What every answering host puts into its datagrams' time-to-live; each
// router on the way back takes one off.
constexpr int ReplyTtlAtSource = 64;
// Linux's time-to-live for a raw socket nobody set one on.
constexpr int DefaultSocketTtl = 64;

} // namespace

struct TIdSimNetwork::TImpl {
  struct TRoute {
    QString Destination; // dotted address or a name from the host table
    std::vector<THop> Routers;
    TDestination Answer;
  };
  struct TFailure {
    TCall Call;
    int WsaError;
    int Count; // -1: without end
    int Skip;
  };
  struct TSocket {
    int Protocol = 0;
    int Ttl = DefaultSocketTtl;
    std::deque<QByteArray> Queue;
  };

  std::map<QString, QString> Hosts;    // lower-case name -> dotted address
  std::map<QString, int> HostFailures; // lower-case name -> error number
  std::map<QString, QString> Reverse;  // dotted address -> name
  std::vector<TRoute> Routes;
  std::vector<TFailure> Failures;
  // Datagrams on their way: arrival time -> bytes; equal times keep their order.
  std::multimap<std::uint64_t, QByteArray> InFlight;
  // Crafted datagrams waiting for the next send, with their delay; the
  // answers among them take the request's identifier and stamp.
  struct TAfterSend {
    std::uint32_t DelayMs;
    QByteArray Datagram;
    bool Answer;
  };
  std::vector<TAfterSend> AfterNextSend;
  std::map<int, TSocket> Sockets;
  int NextHandle = 100;
  // Reverse lookups started side by side: their outcome, known at once,
  // and when they end on the virtual clock.
  struct TLookup {
    std::uint64_t EndsAt = 0;
    TIdHostNameOutcome Outcome;
  };
  std::map<TIdLookupTicket, TLookup> Lookups;
  TIdLookupTicket NextLookup = 0;
  TIdSimStack *Stack = nullptr;
};

// The socket services answered from a TIdSimNetwork's tables.
class TIdSimStack : public TIdStack {
public:
  explicit TIdSimStack(TIdSimNetwork *net) : FNet(net) {
    if (FNet->FImpl->Stack != nullptr)
      FNet->FImpl->Stack->FNet = nullptr;
    FNet->FImpl->Stack = this;
  }
  ~TIdSimStack() override {
    if (FNet != nullptr && FNet->FImpl->Stack == this)
      FNet->FImpl->Stack = nullptr;
  }

  QString AddressToHostName(const QString &address) override {
    auto &net = Net();
    net.FNow += net.FReverseDelay;
    return ReverseName(address);
  }

  TIdLookupTicket StartAddressToHostName(const QString &address) override {
    auto &net = Net();
    auto &lookup = net.FImpl->Lookups[++net.FImpl->NextLookup];
    lookup.EndsAt = net.FNow + net.FReverseDelay;
    try {
      lookup.Outcome.Name = ReverseName(address);
    } catch (...) {
      lookup.Outcome.Error = std::current_exception();
    }
    return net.FImpl->NextLookup;
  }

  bool AwaitAddressToHostName(TIdLookupTicket ticket, int ms, TIdHostNameOutcome &outcome) override {
    auto &net = Net();
    const auto found = net.FImpl->Lookups.find(ticket);
    if (found == net.FImpl->Lookups.end())
      RaiseSocketError(WSAEINVAL);
    const std::uint64_t until = net.FNow + static_cast<std::uint64_t>(std::max(ms, 0));
    if (found->second.EndsAt > until) {
      net.FNow = until;
      return false;
    }
    net.FNow = std::max(net.FNow, found->second.EndsAt);
    outcome = std::move(found->second.Outcome);
    net.FImpl->Lookups.erase(found);
    return true;
  }

  void ForgetAddressToHostName(TIdLookupTicket ticket) override {
    if (FNet != nullptr)
      FNet->FImpl->Lookups.erase(ticket);
  }

  TIdStackSocketHandle OpenRawSocket(int protocol) override {
    auto &net = Net();
    // Whatever arrived before this moment found no socket and is gone.
    Pump();
    Check(TIdSimNetwork::TCall::Open);
    const int handle = net.FImpl->NextHandle++;
    net.FImpl->Sockets[handle].Protocol = protocol;
    ++net.FSocketsOpened;
    return handle;
  }

  void SetSocketTtl(TIdStackSocketHandle handle, std::int32_t ttl) override {
    auto &socket = Socket(handle);
    Check(TIdSimNetwork::TCall::SetTtl);
    // The kernel takes 1 to 255, and -1 for its default.
    if (ttl == -1)
      ttl = DefaultSocketTtl;
    else if (ttl < 1 || ttl > 255)
      RaiseSocketError(WSAEINVAL);
    socket.Ttl = ttl;
  }

  void SendDatagram(TIdStackSocketHandle handle, const QString &address, int port, const std::uint8_t *data,
                    int length) override {
    auto &net = Net();
    const int ttl = Socket(handle).Ttl;
    Check(TIdSimNetwork::TCall::Send);
    if (length < 0 || (data == nullptr && length > 0))
      RaiseSocketError(WSAEINVAL);
    TIdSimNetwork::TSent sent;
    sent.Address = address;
    sent.Port = port;
    sent.Ttl = ttl;
    sent.Bytes = QByteArray(reinterpret_cast<const char *>(data), length);
    sent.AtMs = net.FNow;
    net.FSent.push_back(sent);
    Answer(sent);
    for (auto &crafted : std::exchange(net.FImpl->AfterNextSend, {}))
      net.FImpl->InFlight.emplace(net.FNow + crafted.DelayMs,
                                  crafted.Answer ? IdIcmpBuilders::AnswerTo(crafted.Datagram, sent.Bytes)
                                                 : std::move(crafted.Datagram));
    // The hook may press Cancel, close windows or script more traffic; it
    // gets its own copy because any of that may add to Sent().
    if (net.OnSend) {
      const auto hook = net.OnSend;
      hook(sent);
    }
  }

  bool WaitReadable(TIdStackSocketHandle handle, int ms) override {
    auto &net = Net();
    Socket(handle);
    Check(TIdSimNetwork::TCall::Wait);
    Pump();
    if (!Socket(handle).Queue.empty())
      return true;
    const auto span = static_cast<std::uint64_t>(std::max(ms, 0));
    const std::uint64_t deadline =
        net.FNow > std::numeric_limits<std::uint64_t>::max() - span ? net.FNow : net.FNow + span;
    auto &inFlight = net.FImpl->InFlight;
    if (!inFlight.empty() && inFlight.begin()->first <= deadline) {
      net.FNow = std::max(net.FNow, inFlight.begin()->first);
      Pump();
      return true;
    }
    net.FNow = deadline;
    Pump();
    return false;
  }

  int ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) override {
    Socket(handle);
    Check(TIdSimNetwork::TCall::Receive);
    Pump();
    auto &queue = Socket(handle).Queue;
    if (queue.empty())
      RaiseSocketError(WSAEWOULDBLOCK);
    if (length < 0 || (buffer == nullptr && length > 0))
      RaiseSocketError(WSAEINVAL);
    const QByteArray datagram = queue.front();
    queue.pop_front();
    ++FNet->FDatagramsReceived;
    // Like recv on a raw socket: the rest of a datagram too long is cut off.
    const int count =
        std::min(length, static_cast<int>(std::min<qsizetype>(datagram.size(), std::numeric_limits<int>::max())));
    std::copy_n(reinterpret_cast<const std::uint8_t *>(datagram.constData()), count, buffer);
    return count;
  }

  void CloseRawSocket(TIdStackSocketHandle handle) override {
    if (FNet == nullptr)
      return;
    Pump();
    // The real close ignores failures; a scripted one is counted and ignored too.
    try {
      Check(TIdSimNetwork::TCall::Close);
    } catch (const EIdException &) {
    }
    // Datagrams still queued go with the socket.
    FNet->FImpl->Sockets.erase(handle);
  }

protected:
  QString ResolveHost(const QString &host) override {
    auto &net = Net();
    net.FNow += net.FResolveDelay;
    Check(TIdSimNetwork::TCall::Resolve);
    const QString key = host.toLower();
    if (const auto failed = net.FImpl->HostFailures.find(key); failed != net.FImpl->HostFailures.end())
      RaiseSocketError(failed->second);
    const auto found = net.FImpl->Hosts.find(key);
    // An IPv6 literal with a zone comes here too; any zone exists here.
    if (const auto literal = IdAddressText::ParseIpv6(host); found == net.FImpl->Hosts.end() && literal)
      return IdAddressText::Ipv6(*literal);
    if (found == net.FImpl->Hosts.end())
      RaiseSocketError(WSAHOST_NOT_FOUND);
    return found->second;
  }

private:
  friend class TIdSimNetwork;

  // The network this stack answers from; gone when the test destroyed it
  // while a component still held the stack.
  TIdSimNetwork &Net() {
    if (FNet == nullptr)
      RaiseSocketError(WSAENETDOWN);
    return *FNet;
  }

  TIdSimNetwork::TImpl::TSocket &Socket(TIdStackSocketHandle handle) {
    auto &sockets = Net().FImpl->Sockets;
    const auto found = sockets.find(handle);
    if (found == sockets.end())
      RaiseSocketError(handle < 0 ? WSAEBADF : WSAENOTSOCK);
    return found->second;
  }

  // The reverse table's answer, or its scripted failure.
  QString ReverseName(const QString &address) {
    auto &net = Net();
    net.FReverseLookups.push_back(address);
    Check(TIdSimNetwork::TCall::Reverse);
    const auto found = net.FImpl->Reverse.find(address);
    if (found == net.FImpl->Reverse.end())
      RaiseSocketError(WSANO_DATA);
    return found->second;
  }

  // Raises the scripted failure this call is due for, if any.
  void Check(TIdSimNetwork::TCall call) {
    int raise = 0;
    for (auto &failure : Net().FImpl->Failures) {
      if (failure.Call != call)
        continue;
      if (failure.Skip > 0) {
        --failure.Skip;
        continue;
      }
      if (failure.Count == 0 || raise != 0)
        continue;
      if (failure.Count > 0)
        --failure.Count;
      raise = failure.WsaError;
    }
    if (raise != 0)
      RaiseSocketError(raise);
  }

  // Hands every datagram due by now to the sockets open now. Sockets only
  // open and close inside stack calls, so doing this at the start of each
  // call sees the same sockets the datagram would have met on arrival.
  void Pump() {
    auto &impl = *FNet->FImpl;
    while (!impl.InFlight.empty() && impl.InFlight.begin()->first <= FNet->FNow) {
      auto node = impl.InFlight.extract(impl.InFlight.begin());
      const bool ipv6 = IsIpv6Datagram(node.mapped());
      for (auto &[handle, socket] : impl.Sockets)
        if ((socket.Protocol == IPPROTO_ICMPV6) == ipv6)
          socket.Queue.push_back(node.mapped());
    }
  }

  QString RouteAddress(const QString &destination) const {
    if (IdAddressText::ParseDottedQuad(destination))
      return destination;
    if (const auto address = IdAddressText::ParseIpv6(destination))
      return IdAddressText::Ipv6(*address);
    const auto found = FNet->FImpl->Hosts.find(destination.toLower());
    return found == FNet->FImpl->Hosts.end() ? QString() : found->second;
  }

  // Whether an address is one of this machine's: loopback or the client's own.
  bool IsLocal(std::uint32_t address) const {
    constexpr std::uint32_t LoopbackNet = 0x7F000000, LoopbackMask = 0xFF000000;
    return (address & LoopbackMask) == LoopbackNet || address == Ipv4(FNet->ClientAddress);
  }

  // Schedules what the route to the datagram's address sends back, behind
  // the request itself when it stays on this machine.
  void Answer(const TIdSimNetwork::TSent &sent) {
    auto &net = *FNet;
    if (const std::uint32_t to = Ipv4(sent.Address); IsLocal(to)) {
      // A request to a local address leaves from that same address.
      const QByteArray request =
          IdIcmpBuilders::IpHeader(to, to, static_cast<std::uint8_t>(sent.Ttl), static_cast<int>(sent.Bytes.size())) +
          sent.Bytes;
      net.FImpl->InFlight.emplace(sent.AtMs, request);
    }
    const TIdSimNetwork::TImpl::TRoute *route = nullptr;
    for (const auto &candidate : net.FImpl->Routes)
      if (RouteAddress(candidate.Destination) == sent.Address)
        route = &candidate;
    if (route == nullptr)
      return;

    const std::uint32_t client = Ipv4(net.ClientAddress);
    const std::uint32_t destination = Ipv4(sent.Address);
    const auto hops = static_cast<int>(std::min<std::size_t>(route->Routers.size(), 255));
    QString from;
    TIdSimNetwork::TAnswer answer;
    std::uint32_t delay;
    int routersBehind; // routers between the one answering and the client
    if (sent.Ttl >= 1 && sent.Ttl <= hops) {
      const auto &hop = route->Routers[static_cast<std::size_t>(sent.Ttl - 1)];
      from = hop.Address;
      answer = hop.Answer;
      delay = hop.DelayMs;
      routersBehind = sent.Ttl - 1;
    } else {
      from = sent.Address;
      answer = route->Answer.Answer;
      delay = route->Answer.DelayMs;
      routersBehind = hops;
    }
    const std::uint32_t source = Ipv4(from);
    const auto ttl = static_cast<std::uint8_t>(std::max(ReplyTtlAtSource - routersBehind, 1));
    QByteArray datagram;
    if (IdAddressText::IsIpv6(sent.Address)) {
      if (answer == TIdSimNetwork::Silent)
        return;
      if (answer == TIdSimNetwork::EchoReply)
        datagram = IdIcmpv6Builders::EchoReply(from, net.ClientAddress6, ttl, sent.Bytes);
      else
        datagram = IdIcmpv6Builders::ErrorQuoting(
            from, net.ClientAddress6, ttl,
            answer == TIdSimNetwork::TimeExceeded ? IdIcmpv6Type::TimeExceeded : IdIcmpv6Type::Unreachable,
            answer == TIdSimNetwork::TimeExceeded ? CodeTtlExceededInTransit : CodeAddressUnreachable6, sent.Address,
            sent.Bytes);
      net.FImpl->InFlight.emplace(sent.AtMs + delay, datagram);
      return;
    }
    switch (answer) {
    case TIdSimNetwork::EchoReply:
      datagram = IdIcmpBuilders::EchoReply(source, client, ttl, sent.Bytes);
      break;
    case TIdSimNetwork::TimeExceeded:
      datagram = IdIcmpBuilders::ErrorQuoting(source, client, ttl, IdIcmpType::TimeExceeded, CodeTtlExceededInTransit,
                                              destination, sent.Bytes);
      break;
    case TIdSimNetwork::Unreachable:
      datagram = IdIcmpBuilders::ErrorQuoting(source, client, ttl, IdIcmpType::Unreachable, CodeHostUnreachable,
                                              destination, sent.Bytes);
      break;
    case TIdSimNetwork::Silent:
      return;
    }
    net.FImpl->InFlight.emplace(sent.AtMs + delay, datagram);
  }

  TIdSimNetwork *FNet;
};

TIdSimNetwork::TIdSimNetwork() : FImpl(std::make_unique<TImpl>()) {
  TIdStack::SetFactory([this] { return std::make_unique<TIdSimStack>(this); });
  IdTicks::SetTickSource([this] { return FNow; });
}

TIdSimNetwork::~TIdSimNetwork() {
  TIdStack::SetFactory({});
  IdTicks::SetTickSource({});
  if (FImpl->Stack != nullptr)
    FImpl->Stack->FNet = nullptr;
}

void TIdSimNetwork::AddHost(const QString &name, const QString &address) {
  FImpl->HostFailures.erase(name.toLower());
  FImpl->Hosts[name.toLower()] = address;
}

void TIdSimNetwork::FailHost(const QString &name, int wsaError) { FImpl->HostFailures[name.toLower()] = wsaError; }

void TIdSimNetwork::AddReverse(const QString &address, const QString &name) { FImpl->Reverse[address] = name; }

void TIdSimNetwork::AddRoute(const QString &destination, std::vector<THop> routers, TDestination answer) {
  auto &routes = FImpl->Routes;
  routes.erase(
      std::remove_if(routes.begin(), routes.end(), [&](const auto &r) { return r.Destination == destination; }),
      routes.end());
  routes.push_back({destination, std::move(routers), answer});
}

void TIdSimNetwork::DeliverAfterNextSend(std::uint32_t delayMs, const QByteArray &datagram) {
  FImpl->AfterNextSend.push_back({delayMs, datagram, false});
}

void TIdSimNetwork::AnswerAfterNextSend(std::uint32_t delayMs, const QByteArray &datagram) {
  FImpl->AfterNextSend.push_back({delayMs, datagram, true});
}

void TIdSimNetwork::DeliverAt(std::uint64_t atMs, const QByteArray &datagram) {
  FImpl->InFlight.emplace(atMs, datagram);
}

void TIdSimNetwork::Fail(TCall call, int wsaError, int count, int skip) {
  FImpl->Failures.push_back({call, wsaError, count, std::max(skip, 0)});
}

void TIdSimNetwork::ClearFailures() { FImpl->Failures.clear(); }

int TIdSimNetwork::OpenSockets() const { return static_cast<int>(FImpl->Sockets.size()); }
