/*
 * Builds and removes the namespace labs and scratch namespaces by running the ip program, and
 * moves threads or forked children into them. Every namespace name comes from UniqueName, so
 * CleanupStale can read the creating pid back out of a name and delete the leftovers of processes
 * that are gone before a new lab is built. Build records each namespace in FCreated as soon as it
 * is added, so TearDown, run by the destructor or by the constructor when Build throws, deletes
 * what was made, newest first. TNetnsEnter holds a descriptor of the thread's previous namespace
 * from constructor to destructor, and RunInClient opens the client namespace before forking and
 * closes it in the parent on every path.
 */
#include "NetnsLab.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <signal.h>
#include <stdexcept>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ZdrTest {
namespace {

const char *const KNetnsDir = "/run/netns";
const char *const KNetnsEtc = "/etc/netns";

// Shared by labs and scratch namespaces and incremented once per object, so two objects of the
// same process and area never get the same name.
std::atomic<int> GLabSequence{0};

// Prefix of every namespace that a test area's labs create.
std::string AreaPrefix(const std::string &area) { return "zdr" + area + "-"; }

// A unique name for one namespace of one lab of this process.
std::string UniqueName(const std::string &area, int sequence, const std::string &role) {
  // The pid follows the prefix directly, which CleanupStale relies on to parse it: area "kernel",
  // pid 4242, sequence 3 and role "r1" give "zdrkernel-4242-3-r1".
  return AreaPrefix(area) + std::to_string(getpid()) + "-" + std::to_string(sequence) + "-" + role;
}

// The address of one end of a link: link 1, end 2 gives 198.18.1.2.
std::string LinkAddress(int link, int end) { return "198.18." + std::to_string(link) + "." + std::to_string(end); }

std::string LinkPrefix(int link) { return "198.18." + std::to_string(link) + ".0/24"; }

// Reads errno when it throws, so a caller that makes other calls first must restore errno, as the
// TNetnsEnter constructor does.
[[noreturn]] void ThrowErrno(const std::string &what) { throw std::system_error(errno, std::generic_category(), what); }

// Opens the file that `ip netns add` bound the namespace to.
int OpenNamedNetns(const std::string &ns) {
  const std::string path = std::string(KNetnsDir) + "/" + ns;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    ThrowErrno("open " + path);
  return fd;
}

void AddNamespace(const std::string &name) { RunChecked({"ip", "netns", "add", name}); }

// Runs from destructors and cleanup paths, so it swallows a failing or throwing `ip netns del`; it
// also removes the namespace's directory under /etc/netns, which AddHost and UseNameServer fill.
void DeleteNamespace(const std::string &name) noexcept {
  try {
    RunCommand({"ip", "netns", "del", name});
  } catch (...) {
  }
  std::error_code ignored;
  fs::remove_all(fs::path(KNetnsEtc) / name, ignored);
}

} // namespace

TNetnsEnter::TNetnsEnter(const std::string &ns) {
  // thread-self, not self: setns below moves only this thread, so the namespace to return to is
  // this thread's own.
  FPrevious = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  if (FPrevious < 0)
    ThrowErrno("open /proc/thread-self/ns/net");
  int target = -1;
  try {
    target = OpenNamedNetns(ns);
  } catch (...) {
    close(FPrevious);
    throw;
  }
  const int rc = setns(target, CLONE_NEWNET);
  // errno is saved before close can change it, and restored just before ThrowErrno reads it.
  const int err = errno;
  close(target);
  if (rc != 0) {
    close(FPrevious);
    errno = err;
    ThrowErrno("setns " + ns);
  }
}

TNetnsEnter::~TNetnsEnter() {
  // The results are not checked, since a destructor cannot report them.
  setns(FPrevious, CLONE_NEWNET);
  close(FPrevious);
}

// The name is fixed before the body runs, so the cleanup on failure and the destructor delete the
// same namespace.
TScratchNetns::TScratchNetns(const std::string &area) : FName(UniqueName(area, ++GLabSequence, "s")) {
  TNetnsLab::CleanupStale(area);
  AddNamespace(FName);
  try {
    // A constructor that throws never runs its destructor, so the namespace is deleted here before
    // rethrowing.
    RunChecked({"ip", "-n", FName, "link", "set", "lo", "up"});
  } catch (...) {
    DeleteNamespace(FName);
    throw;
  }
}

TScratchNetns::~TScratchNetns() { DeleteNamespace(FName); }

// FSequence is taken once, so every role name of this lab shares it.
TNetnsLab::TNetnsLab(const std::string &area, int routers) : FArea(area), FSequence(++GLabSequence), FRouters(routers) {
  // Each link number becomes the third octet of its addresses, and the last link is numbered
  // FRouters; the cap keeps that octet within 0..200.
  if (routers < 0 || routers > 200)
    throw std::invalid_argument("TNetnsLab: routers must be 0 to 200");
  CleanupStale(area);
  try {
    // Build can fail part way; TearDown deletes whatever FCreated holds so far, because the
    // destructor will not run.
    Build();
  } catch (...) {
    TearDown();
    throw;
  }
}

TNetnsLab::~TNetnsLab() { TearDown(); }

std::string TNetnsLab::Unavailable() {
  if (!IsRoot())
    return "network namespace tests need root";
  try {
    // Any non-zero status counts, including 127 when no candidate path of ip could be executed.
    if (RunCommand({"ip", "-V"}).Status != 0)
      return "the ip program (iproute2) does not run";
  } catch (const std::exception &e) {
    return std::string("cannot run ip: ") + e.what();
  }
  return {};
}

std::string TNetnsLab::FilterUnavailable() {
  try {
    if (RunCommand({"nft", "--version"}).Status != 0)
      return "the nft program (nftables) is not installed";
  } catch (const std::exception &e) {
    return std::string("cannot run nft: ") + e.what();
  }
  return {};
}

void TNetnsLab::CleanupStale(const std::string &area) {
  const std::string prefix = AreaPrefix(area);
  for (const char *dir : {KNetnsDir, KNetnsEtc}) {
    std::error_code ec;
    std::vector<std::string> stale;
    // The error_code form: a missing directory ends the loop instead of throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.compare(0, prefix.size(), prefix) != 0)
        continue;
      // strtol stops at the '-' after the pid; a name whose next characters are not digits gives 0
      // and is kept.
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      // Only ESRCH counts as gone; a process that exists but cannot be signalled keeps its
      // namespaces. The test's "zdrsupport-2147483646-1-c" parses to pid 2147483646, which has no
      // process.
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        stale.push_back(name);
    }
    // Deletion waits until the directory has been read, so the directory does not change under the
    // iterator.
    for (const auto &name : stale)
      DeleteNamespace(name);
  }
}

std::string TNetnsLab::Name(const std::string &role) const { return UniqueName(FArea, FSequence, role); }

std::string TNetnsLab::ClientNs() const { return Name("c"); }

std::string TNetnsLab::RouterNs(int k) const {
  if (k < 1 || k > FRouters)
    throw std::out_of_range("TNetnsLab: no router " + std::to_string(k));
  return Name("r" + std::to_string(k));
}

std::string TNetnsLab::DestinationNs() const { return Name("d"); }

std::string TNetnsLab::RouterAddress(int k) const {
  // Called only for its range check: a bad k throws out_of_range.
  RouterNs(k);
  return LinkAddress(k - 1, 2);
}

// The destination is the .2 end of the last link, numbered FRouters: with two routers, 198.18.2.2.
std::string TNetnsLab::DestinationAddress() const { return LinkAddress(FRouters, 2); }

void TNetnsLab::Build() {
  // Node i of the chain: 0 the client, 1..N the routers, N+1 the destination.
  // Link i joins node i ("right" end, .1) and node i+1 ("left" end, .2).
  std::vector<std::string> nodes{ClientNs()};
  for (int k = 1; k <= FRouters; ++k)
    nodes.push_back(RouterNs(k));
  nodes.push_back(DestinationNs());

  for (const auto &ns : nodes) {
    AddNamespace(ns);
    // Recorded before the next command, so a failure bringing up loopback still gets the namespace
    // deleted.
    FCreated.push_back(ns);
    RunChecked({"ip", "-n", ns, "link", "set", "lo", "up"});
  }
  for (int link = 0; link + 1 < static_cast<int>(nodes.size()); ++link) {
    const std::string &left = nodes[static_cast<size_t>(link)];
    const std::string &right = nodes[static_cast<size_t>(link) + 1];
    // The veth is made in the left node and its peer moved into the right one; naming each end by
    // direction gives every router exactly one "left" and one "right" interface.
    RunChecked({"ip", "-n", left, "link", "add", "right", "type", "veth", "peer", "name", "left", "netns", right});
    RunChecked({"ip", "-n", left, "addr", "add", LinkAddress(link, 1) + "/24", "dev", "right"});
    RunChecked({"ip", "-n", right, "addr", "add", LinkAddress(link, 2) + "/24", "dev", "left"});
    RunChecked({"ip", "-n", left, "link", "set", "right", "up"});
    RunChecked({"ip", "-n", right, "link", "set", "left", "up"});
  }

  // The ends send the whole lab range along the chain; routers know each
  // link by the side it lies on. Nobody gets a default route.
  RunChecked({"ip", "-n", nodes.front(), "route", "add", "198.18.0.0/15", "via", LinkAddress(0, 2)});
  // The destination sends the whole range back through the .1 end of the last link, that is, the
  // last router.
  RunChecked({"ip", "-n", nodes.back(), "route", "add", "198.18.0.0/15", "via", LinkAddress(FRouters, 1)});
  for (int k = 1; k <= FRouters; ++k) {
    const std::string &ns = nodes[static_cast<size_t>(k)];
    for (int link = 0; link < k - 1; ++link)
      RunChecked({"ip", "-n", ns, "route", "add", LinkPrefix(link), "via", LinkAddress(k - 1, 1)});
    for (int link = k + 1; link <= FRouters; ++link)
      RunChecked({"ip", "-n", ns, "route", "add", LinkPrefix(link), "via", LinkAddress(k, 2)});
    RunChecked({"ip", "netns", "exec", ns, "sysctl", "-q", "-w", "net.ipv4.ip_forward=1"});
  }
  // No ICMP type is rate-limited. (A zero icmp_ratelimit would instead
  // starve the token bucket that unreachable messages share with it.)
  for (const auto &ns : nodes)
    RunChecked({"ip", "netns", "exec", ns, "sysctl", "-q", "-w", "net.ipv4.icmp_ratemask=0"});
}

// Clearing FCreated makes a second call do nothing.
void TNetnsLab::TearDown() noexcept {
  for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it)
    DeleteNamespace(*it);
  FCreated.clear();
}

void TNetnsLab::DropTimeExceeded(int k) {
  // Only the output hook: time-exceeded messages of routers further on are
  // forwarded, not sent, and still pass.
  RunChecked({"ip", "netns", "exec", RouterNs(k), "nft", "-f", "-"},
             "table ip zdrlab {\n"
             "  chain out {\n"
             "    type filter hook output priority 0; policy accept;\n"
             "    icmp type time-exceeded drop\n"
             "  }\n"
             "}\n");
}

void TNetnsLab::AddRouterRoute(int k, const std::string &type, const std::string &prefix) {
  RunChecked({"ip", "-n", RouterNs(k), "route", "add", type, prefix});
}

void TNetnsLab::AddHost(const std::string &name, const std::string &address) {
  const fs::path dir = fs::path(KNetnsEtc) / ClientNs();
  fs::create_directories(dir);
  const fs::path hosts = dir / "hosts";
  // A new file replaces all of /etc/hosts for the client, so it starts with a localhost line.
  const bool fresh = !fs::exists(hosts);
  // Appending lets repeated calls add entries.
  std::ofstream file(hosts, std::ios::app);
  if (fresh)
    file << "127.0.0.1 localhost\n";
  file << address << ' ' << name << '\n';
  if (!file)
    throw std::runtime_error("cannot write " + hosts.string());
}

// A non-zero status is returned, not thrown as RunChecked would.
TCommandResult TNetnsLab::RunIn(const std::string &ns, const std::vector<std::string> &argv) const {
  std::vector<std::string> full{"ip", "netns", "exec", ns};
  full.insert(full.end(), argv.begin(), argv.end());
  return RunCommand(full);
}

void TNetnsLab::UseNameServer(const std::string &address) {
  const fs::path dir = fs::path(KNetnsEtc) / ClientNs();
  fs::create_directories(dir);
  // Truncated, so a second call replaces the name server.
  std::ofstream file(dir / "resolv.conf", std::ios::trunc);
  // One attempt with a ten-second timeout, so a deliberately slow name server is waited for
  // instead of asked again.
  file << "nameserver " << address << "\noptions timeout:10 attempts:1\n";
  if (!file)
    throw std::runtime_error("cannot write resolv.conf for " + ClientNs());
}

TCommandResult TNetnsLab::RunInClient(const std::function<std::string()> &fn) const {
  const std::string hosts = (fs::path(KNetnsEtc) / ClientNs() / "hosts").string();
  // Whether these files exist is fixed at call time; the child mounts only those present now.
  const bool haveHosts = fs::exists(hosts);
  const std::string resolv = (fs::path(KNetnsEtc) / ClientNs() / "resolv.conf").string();
  const bool haveResolv = fs::exists(resolv);
  // Opened before the fork, so a missing namespace throws in the caller instead of failing the
  // child.
  const int target = OpenNamedNetns(ClientNs());
  TCommandResult result;
  try {
    result = RunInChild([&] {
      // The same view `ip netns exec` gives: the namespace, and the lab's
      // hosts file over /etc/hosts in a mount namespace of its own.
      if (setns(target, CLONE_NEWNET) != 0)
        throw TChildFailure(3, std::string("setns: ") + std::strerror(errno));
      // A mount namespace of its own whose mounts are slaves: mounts of the host still reach the
      // child, but the bind mounts below stay inside it.
      if ((haveHosts || haveResolv) &&
          (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_SLAVE, nullptr) != 0))
        throw TChildFailure(3, std::string("mount namespace: ") + std::strerror(errno));
      if (haveHosts && mount(hosts.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0)
        throw TChildFailure(3, std::string("hosts file: ") + std::strerror(errno));
      if (haveResolv && mount(resolv.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
        throw TChildFailure(3, std::string("resolv.conf: ") + std::strerror(errno));
      // The result becomes Output; a TChildFailure sets the status, any other exception gives
      // status 2.
      return fn();
    });
  } catch (...) {
    // The descriptor is closed in the parent on both paths; the child's copy ends with the child.
    close(target);
    throw;
  }
  close(target);
  return result;
}

} // namespace ZdrTest
