// The namespace lab itself: that it builds the chain it promises, carries
// traffic end to end, gives the client its hosts file, and leaves nothing
// behind.

#include "NetnsLab.h"
#include "LabSkip.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <filesystem>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ZdrTest;
namespace fs = std::filesystem;

namespace {

// `ip netns add` binds each named namespace to a file under /run/netns, so that file's presence
// shows the namespace exists.
bool NamespaceExists(const std::string &name) { return fs::exists("/run/netns/" + name); }

// The inode of the thread's namespace file identifies the namespace; a failing stat leaves st_ino
// at 0.
ino_t CurrentNetns() {
  struct stat st {};
  stat("/proc/thread-self/ns/net", &st);
  return st.st_ino;
}

sockaddr_in Endpoint(const std::string &address, int port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
  return sa;
}

} // namespace

// Two routers give four namespaces and three links, checked here against the addresses the lab
// promises.
TEST(NetnsLab, BuildsTheChainAndRemovesItAgain) {
  ZDR_SKIP_WITHOUT_LAB();
  std::vector<std::string> names;
  {
    TNetnsLab lab("support", 2);
    names = {lab.ClientNs(), lab.RouterNs(1), lab.RouterNs(2), lab.DestinationNs()};
    for (const auto &name : names)
      EXPECT_TRUE(NamespaceExists(name)) << name;

    EXPECT_EQ(lab.RouterAddress(1), "198.18.0.2");
    EXPECT_EQ(lab.RouterAddress(2), "198.18.1.2");
    EXPECT_EQ(lab.DestinationAddress(), "198.18.2.2");

    // ip runs in the test's own namespace; -n makes it look into the lab.
    const std::string clientRoutes = RunChecked({"ip", "-n", lab.ClientNs(), "route"});
    EXPECT_NE(clientRoutes.find("198.18.0.0/15 via 198.18.0.2"), std::string::npos) << clientRoutes;
    EXPECT_EQ(clientRoutes.find("default"), std::string::npos) << clientRoutes;
    for (int k = 1; k <= 2; ++k) {
      // sysctl -n prints just the value, with its newline.
      const auto forward = lab.RunIn(lab.RouterNs(k), {"sysctl", "-n", "net.ipv4.ip_forward"}).Output;
      EXPECT_EQ(forward, "1\n") << "router " << k;
      const std::string routes = RunChecked({"ip", "-n", lab.RouterNs(k), "route"});
      EXPECT_EQ(routes.find("default"), std::string::npos) << routes;
    }
  }
  // The lab's scope has ended, so its destructor must have removed every namespace.
  for (const auto &name : names)
    EXPECT_FALSE(NamespaceExists(name)) << name;
}

TEST(NetnsLab, CarriesDatagramsFromClientToDestinationAcrossRouters) {
  ZDR_SKIP_WITHOUT_LAB();
  TNetnsLab lab("support", 2);

  int server = -1;
  {
    // The socket keeps the destination namespace after the thread goes back, so the poll and
    // recvfrom below run from the original namespace.
    TNetnsEnter enter(lab.DestinationNs());
    server = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in any = Endpoint("0.0.0.0", 40999);
    ASSERT_EQ(bind(server, reinterpret_cast<const sockaddr *>(&any), sizeof any), 0);
  }
  {
    TNetnsEnter enter(lab.ClientNs());
    const int client = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in to = Endpoint(lab.DestinationAddress(), 40999);
    // The datagram crosses both routers, so this exercises the forwarding and the routes of each.
    EXPECT_EQ(sendto(client, "lab", 3, 0, reinterpret_cast<const sockaddr *>(&to), sizeof to), 3);
    close(client);
  }
  pollfd entry{server, POLLIN, 0};
  // Five seconds for one datagram across the lab.
  ASSERT_EQ(poll(&entry, 1, 5000), 1) << "nothing crossed the routers";
  char buffer[16] = {};
  sockaddr_in from{};
  socklen_t fromLength = sizeof from;
  ASSERT_EQ(recvfrom(server, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromLength), 3);
  EXPECT_EQ(std::string(buffer, 3), "lab");
  char source[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &from.sin_addr, source, sizeof source);
  // The routers forward without changing the source, so the client's own address arrives.
  EXPECT_EQ(std::string(source), lab.ClientAddress());
  close(server);
}

TEST(NetnsLab, EnterSwitchesOnlyUntilTheScopeEnds) {
  ZDR_SKIP_WITHOUT_LAB();
  TScratchNetns scratch("support");
  const ino_t before = CurrentNetns();
  {
    TNetnsEnter enter(scratch.Name());
    EXPECT_NE(CurrentNetns(), before);
  }
  EXPECT_EQ(CurrentNetns(), before);
  // The missing namespace fails at open; the constructor must close its descriptor and leave the
  // thread where it was.
  EXPECT_THROW(TNetnsEnter("zdrsupport-no-such-namespace"), std::system_error);
  EXPECT_EQ(CurrentNetns(), before);
}

TEST(NetnsLab, ClientChildSeesTheHostsFileAndItsOwnAddress) {
  ZDR_SKIP_WITHOUT_LAB();
  TNetnsLab lab("support", 1);
  lab.AddHost("r1.lab.test", lab.RouterAddress(1));

  // getaddrinfo runs in the child and reads the hosts file bind-mounted over /etc/hosts.
  const auto result = lab.RunInClient([] {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *found = nullptr;
    if (getaddrinfo("r1.lab.test", nullptr, &hints, &found) != 0)
      return std::string("not resolved");
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return std::string(text);
  });
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Output, lab.RouterAddress(1));

  // An ordinary exception in the child gives status 2 and its message as the output.
  const auto failing = lab.RunInClient([]() -> std::string { throw std::runtime_error("boom"); });
  EXPECT_EQ(failing.Status, 2);
  EXPECT_EQ(failing.Output, "boom");

  const auto addresses = lab.RunIn(lab.ClientNs(), {"ip", "-4", "-o", "addr"});
  EXPECT_NE(addresses.Output.find("198.18.0.1/24"), std::string::npos) << addresses.Output;
}

TEST(NetnsLab, RemovesLeftoversOfProcessesThatAreGone) {
  ZDR_SKIP_WITHOUT_LAB();
  // A pid that cannot exist stands for a test process that died mid-run.
  const std::string stale = "zdrsupport-2147483646-1-c";
  RunChecked({"ip", "netns", "add", stale});
  ASSERT_TRUE(NamespaceExists(stale));
  // Runs without building a lab, so only the stale namespace is touched.
  TNetnsLab::CleanupStale("support");
  EXPECT_FALSE(NamespaceExists(stale));
}

TEST(NetnsLab, DropsTheTimeExceededOfOneRouterOnly) {
  ZDR_SKIP_WITHOUT_LAB();
  if (const std::string why = TNetnsLab::FilterUnavailable(); !why.empty())
    GTEST_SKIP() << why;
  TNetnsLab lab("support", 2);
  lab.DropTimeExceeded(1);
  const std::string rules = RunChecked({"ip", "netns", "exec", lab.RouterNs(1), "nft", "list", "ruleset"});
  EXPECT_NE(rules.find("time-exceeded drop"), std::string::npos) << rules;
  const std::string other = RunChecked({"ip", "netns", "exec", lab.RouterNs(2), "nft", "list", "ruleset"});
  // nftables rules belong to a namespace, so router 2 has no such rule.
  EXPECT_EQ(other.find("time-exceeded"), std::string::npos) << other;
}
