#pragma once

// Network namespaces for tests that need a real kernel on the other end: a
// chain of namespaces joined by veth pairs, with forwarding routers between a
// client and a destination. Nothing in a lab has a route out of it, and the
// lab's addresses come from the benchmarking range 198.18.0.0/15, so probes
// sent inside a lab never leave the machine.
//
//   client --- r1 --- r2 --- ... --- rN --- destination
//   198.18.0.1  198.18.0.2|198.18.1.1  ...  198.18.N.2
//
// Link k (0-based) is 198.18.k.0/24; its left end is .1, its right end .2.
// The client routes 198.18.0.0/15 through r1, so an address such as
// UnroutedAddress() reaches r1 and goes no further: r1 has no route for it and
// answers with destination unreachable. Routers forward and answer with
// time exceeded without rate limit; the unreachable messages of routes (or
// missing routes) come at most five in a burst, then one a second, to one
// address: a kernel limit with no setting per namespace.
//
// Names are "zdr<area>-<pid>-<role>", so labs of several test processes never
// meet; a new lab first removes the namespaces of labs whose process is gone.
// The destructor removes everything the lab made.
//
// Use:
//   if (auto why = ZdrTest::TNetnsLab::Unavailable(); !why.empty()) GTEST_SKIP() << why;
//   ZdrTest::TNetnsLab lab("kernel", 1);          // client - r1 - destination
//   lab.DropTimeExceeded(1);                       // r1 stays silent on TTL 1
//   lab.AddHost("r1.lab.test", lab.RouterAddress(1));
//   {
//     ZdrTest::TNetnsEnter enter(lab.ClientNs());  // this thread is now the client
//     ... open sockets, send echoes ...
//   }                                              // back in the original namespace
//   auto r = lab.RunInClient([] { return std::string("text"); }); // forked child,
//                                                  // sees the lab's hosts file
//   lab.RunIn(lab.RouterNs(1), {"ip", "route"});   // a command in a namespace
//
// TNetnsEnter switches only the calling thread, so sockets it opens belong to
// that namespace (a socket keeps the namespace it was made in). Only the
// forked RunInClient and commands run through RunIn see the lab's hosts file.
// Everything here needs root; Unavailable() says why a lab cannot be built.

#include "Process.h"

#include <functional>
#include <string>
#include <vector>

namespace ZdrTest {

// Moves the calling thread into a named network namespace (as `ip netns`
// knows it) and back into its previous one on destruction.
class TNetnsEnter {
public:
  explicit TNetnsEnter(const std::string &ns);
  ~TNetnsEnter();
  TNetnsEnter(const TNetnsEnter &) = delete;
  TNetnsEnter &operator=(const TNetnsEnter &) = delete;

private:
  int FPrevious = -1;
};

// One namespace with only its loopback up: traffic to 127.0.0.1 inside it is
// seen by nobody else on the machine.
class TScratchNetns {
public:
  explicit TScratchNetns(const std::string &area);
  ~TScratchNetns();
  TScratchNetns(const TScratchNetns &) = delete;
  TScratchNetns &operator=(const TScratchNetns &) = delete;

  const std::string &Name() const { return FName; }

private:
  std::string FName;
};

class TNetnsLab {
public:
  // area: a short tag (letters and digits) naming the tests that own the lab.
  TNetnsLab(const std::string &area, int routers);
  ~TNetnsLab();
  TNetnsLab(const TNetnsLab &) = delete;
  TNetnsLab &operator=(const TNetnsLab &) = delete;

  // Empty when labs can be built here; otherwise the reason, for a skip message.
  static std::string Unavailable();
  // Empty when DropTimeExceeded works here (it needs nft); otherwise why not.
  static std::string FilterUnavailable();
  // Removes namespaces "zdr<area>-<pid>-*" whose process no longer exists.
  static void CleanupStale(const std::string &area);

  int Routers() const { return FRouters; }
  std::string ClientNs() const;
  std::string RouterNs(int k) const; // k = 1 .. Routers()
  std::string DestinationNs() const;

  std::string ClientAddress() const { return "198.18.0.1"; }
  // Router k's address on the link towards the client: the source of its
  // time-exceeded and unreachable messages to the client.
  std::string RouterAddress(int k) const;
  std::string DestinationAddress() const;
  // An address the client sends to r1 and for which no router has a route.
  static std::string UnroutedAddress() { return "198.19.0.1"; }

  // Router k drops the time-exceeded messages it would send.
  void DropTimeExceeded(int k);
  // Adds a route of a special type ("unreachable", "prohibit", "blackhole")
  // for prefix on router k.
  void AddRouterRoute(int k, const std::string &type, const std::string &prefix);
  // An entry of the client's hosts file.
  void AddHost(const std::string &name, const std::string &address);
  // The client's resolver asks the name server at address (one try, as
  // long as a name may take in a test) instead of the machine's.
  void UseNameServer(const std::string &address);

  // Runs a command inside a namespace of this lab through `ip netns exec`.
  TCommandResult RunIn(const std::string &ns, const std::vector<std::string> &argv) const;
  // RunInChild, in a child that has entered the client namespace and sees
  // the lab's hosts file as /etc/hosts, and its resolv.conf, if it has one,
  // as /etc/resolv.conf (Status 3 when that failed).
  TCommandResult RunInClient(const std::function<std::string()> &fn) const;

private:
  std::string Name(const std::string &role) const;
  void Build();
  void TearDown() noexcept;

  std::string FArea;
  int FSequence;
  int FRouters;
  std::vector<std::string> FCreated;
};

} // namespace ZdrTest
