/*
 * Builds probe requests and answers for the helper tests, runs the helper program as a child whose
 * standard input is one end of a Unix socket pair, and inspects processes through /proc. Probe and
 * Bytes produce encoded requests; THelperProcess::Send writes one, optionally with a descriptor,
 * and Receive, Next and Answer read and decode what comes back. ReadReady reads two ready answers,
 * one per family, and ExpectEveryHostileRequestRefused checks for one refusal per bad request.
 * TScratchDir holds written programs and files, and AddIpv6 gives a namespace lab IPv6 addresses
 * and routes.
 */
#include "HelperSupport.h"

#include "NetnsLab.h"
#include "Process.h"

#include "wire/IdProbeMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ZdrHelperTest {

namespace {

// An argv- or envp-style array over the texts, ending in a null pointer.
std::vector<char *> Pointers(std::vector<std::string> &texts) {
  // The pointers point into the strings' own buffers, so `texts` must outlive the array and must
  // not change while it is in use.
  std::vector<char *> pointers;
  for (auto &text : texts)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

} // namespace

// The family follows from a colon in the text, and an unparseable address throws. The identifier
// bytes are 0x34 then 0x12, and the sequence goes low byte first, so 77 gives 0x4D, 0x00. Bytes
// 8–19 are k*7+cookie truncated to a byte (57 at byte 8 for cookie 1), and any later bytes stay
// 'E'.
IdProbe::TRequest Probe(const std::string &destination, int ttl, std::uint32_t cookie, std::uint16_t sequence) {
  IdProbe::TRequest request;
  const bool v6 = destination.find(':') != std::string::npos;
  request.Family = v6 ? IdProbe::FamilyIpv6 : IdProbe::FamilyIpv4;
  request.Hops = static_cast<std::uint8_t>(ttl);
  request.Cookie = cookie;
  request.WaitMs = 3000;
  if (inet_pton(v6 ? AF_INET6 : AF_INET, destination.c_str(), request.Destination.data()) != 1)
    throw std::invalid_argument("not an address: " + destination);
  request.Echo.fill('E');
  request.Echo[0] = v6 ? 128 : 8;
  request.Echo[1] = 0;
  request.Echo[2] = request.Echo[3] = 0;
  request.Echo[4] = 0x34;
  request.Echo[5] = 0x12;
  request.Echo[6] = static_cast<std::uint8_t>(sequence);
  request.Echo[7] = static_cast<std::uint8_t>(sequence >> 8);
  for (int k = 8; k < 20; ++k)
    request.Echo[k] = static_cast<std::uint8_t>(k * 7 + cookie);
  // A checksum as the window writes it, over its own identifier and
  // sequence: the prober must write its own over what it sends.
  const std::uint16_t sum = IdProbe::IcmpChecksum(request.Echo);
  request.Echo[2] = static_cast<std::uint8_t>(sum >> 8);
  request.Echo[3] = static_cast<std::uint8_t>(sum);
  return request;
}

std::vector<std::uint8_t> Bytes(const IdProbe::TRequest &request) {
  const auto bytes = IdProbe::EncodeRequest(request);
  return {bytes.begin(), bytes.end()};
}

IdProbe::TAnswer Made(IdProbe::TAnswerKind kind, std::uint16_t code, std::uint32_t cookie) {
  IdProbe::TAnswer answer;
  answer.Kind = kind;
  answer.Code = code;
  answer.Cookie = cookie;
  return answer;
}

// A failed receive, an empty message or one DecodeAnswer rejects comes out with kind 0, which no
// believed answer has, so a check on Kind fails plainly.
IdProbe::TAnswer Answer(const THelperProcess::TMessage &message) {
  IdProbe::TAnswer answer;
  if (message.Length <= 0 || !IdProbe::DecodeAnswer(message.Bytes, answer))
    answer.Kind = static_cast<IdProbe::TAnswerKind>(0);
  return answer;
}

// Reads two ready answers, waiting up to 5 s for each, in either order, and files each code by
// family; a family that sends none keeps -1. Returns {IPv4 code, IPv6 code}.
std::pair<int, int> ReadReady(THelperProcess &helper) {
  int errors[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    const IdProbe::TAnswer ready = Answer(helper.Receive(5000));
    EXPECT_EQ(ready.Kind, IdProbe::TAnswerKind::akReady);
    errors[ready.Family == IdProbe::FamilyIpv6 ? 1 : 0] = ready.Code;
  }
  return {errors[0], errors[1]};
}

// Answers must carry no control data. Any descriptors that arrive anyway are closed after the
// check so they do not stay open in the test.
IdProbe::TAnswer Next(THelperProcess &helper, int ms) {
  const auto message = helper.Receive(ms);
  EXPECT_FALSE(message.Control) << "control data came with a message";
  EXPECT_TRUE(message.Descriptors.empty());
  for (const int fd : message.Descriptors)
    close(fd);
  return Answer(message);
}

// Each request goes out and must draw one refusal with its reason; Receive(0) then polls without
// waiting, and the check expects nothing more. The last case sends a good request with /dev/null
// attached, which is refused for the descriptor alone.
void ExpectEveryHostileRequestRefused(THelperProcess &helper, const std::string &peer) {
  using namespace IdProbe;
  using Bytes8 = std::vector<std::uint8_t>;
  const auto with = [](Bytes8 bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
  };
  const Bytes8 good = Bytes(Probe(peer, 64, 5));
  Bytes8 longer = good;
  longer.push_back(0);
  // O_CLOEXEC keeps this descriptor out of any child spawned meanwhile.
  const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(devNull, 0);
  const struct {
    const char *Name;
    Bytes8 Message;
    int Attached; // a descriptor sent along, or -1
    TRefusal Why;
  } cases[] = {
      {"short", Bytes8(good.begin(), good.begin() + 16), -1, TRefusal::rfSize},
      {"long", longer, -1, TRefusal::rfSize},
      {"much longer", Bytes8(4096, 'x'), -1, TRefusal::rfSize},
      {"wrong version", with(good, 4, Version + 1), -1, TRefusal::rfVersion},
      {"wrong family", with(good, 5, 10), -1, TRefusal::rfFamily},
      {"type 13", with(good, 32, 13), -1, TRefusal::rfEchoType},
      {"code 1", with(good, 33, 1), -1, TRefusal::rfEchoCode},
      {"broadcast", Bytes(Probe("255.255.255.255", 64, 5)), -1, TRefusal::rfDestination},
      {"multicast", Bytes(Probe("224.0.0.1", 64, 5)), -1, TRefusal::rfDestination},
      {"IPv6 multicast", Bytes(Probe("ff02::1", 64, 5)), -1, TRefusal::rfDestination},
      {"unspecified", Bytes(Probe("0.0.0.0", 64, 5)), -1, TRefusal::rfDestination},
      {"IPv4-mapped", Bytes(Probe("::ffff:" + peer, 64, 5)), -1, TRefusal::rfDestination},
      {"TTL 0", with(good, 6, 0), -1, TRefusal::rfHops},
      {"a descriptor attached", good, devNull, TRefusal::rfControl},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(helper.Send(c.Message, c.Attached));
    const TAnswer refusal = Next(helper);
    ASSERT_EQ(refusal.Kind, TAnswerKind::akRefused);
    EXPECT_EQ(static_cast<TRefusal>(refusal.Code), c.Why) << RefusalText(static_cast<TRefusal>(refusal.Code));
    EXPECT_EQ(helper.Receive(0).Length, -1) << "more than one message for a request";
  }
  close(devNull);
}

// Both socket ends are close-on-exec, so the child keeps only its end duplicated onto stdin,
// because dup2 clears that flag on the copy. With DevNull no pair is made, and stdin opens
// /dev/null read-write.
THelperProcess::THelperProcess(const TStartOptions &options) {
  int pair[2] = {-1, -1};
  const int type = options.Input == TStartOptions::StreamPair ? SOCK_STREAM : SOCK_SEQPACKET;
  if (options.Input != TStartOptions::DevNull && socketpair(AF_UNIX, type | SOCK_CLOEXEC, 0, pair) != 0)
    throw std::runtime_error(std::string("socketpair: ") + std::strerror(errno));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.Input == TStartOptions::DevNull)
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDWR, 0);
  else
    posix_spawn_file_actions_adddup2(&actions, pair[1], STDIN_FILENO);
  // The child also starts with /dev/null open at ExtraDescriptor.
  if (options.ExtraDescriptor >= 0)
    posix_spawn_file_actions_addopen(&actions, options.ExtraDescriptor, "/dev/null", O_RDONLY, 0);

  // Prefix comes before the program, so when a prefix is given, posix_spawnp searches PATH for its
  // first word. The child's environment is exactly options.Environment.
  std::vector<std::string> argv = options.Prefix;
  argv.push_back(options.Program);
  argv.insert(argv.end(), options.Arguments.begin(), options.Arguments.end());
  std::vector<std::string> environment = options.Environment;
  const auto args = Pointers(argv);
  const auto env = Pointers(environment);
  // posix_spawnp returns an error number rather than setting errno, hence strerror(rc).
  const int rc = posix_spawnp(&FPid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's end at once, so its own end is the only one it holds.
  if (pair[1] >= 0)
    close(pair[1]);
  FPair = pair[0];
  if (rc != 0) {
    ClosePair();
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  }
}

// The pair is closed before the child is waited for, for up to 2 s.
THelperProcess::~THelperProcess() {
  ClosePair();
  if (FPid > 0 && WaitExit(2000) == -2)
    kill(FPid, SIGKILL);
}

void THelperProcess::ClosePair() {
  if (FPair >= 0)
    close(FPair);
  FPair = -1;
}

bool THelperProcess::Send(const std::vector<std::uint8_t> &bytes, int descriptor) {
  // The iovec needs a non-const buffer, hence the copy.
  std::vector<std::uint8_t> copy = bytes;
  iovec part{copy.data(), copy.size()};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  // Room for one descriptor, aligned for cmsghdr; control data is attached only when a descriptor
  // is given.
  alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(int))] = {};
  if (descriptor >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr *rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(rights), &descriptor, sizeof descriptor);
  }
  // MSG_NOSIGNAL turns a gone helper into a failed send instead of a SIGPIPE. Returns true only
  // when every byte went out in one message.
  return sendmsg(FPair, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(copy.size());
}

THelperProcess::TMessage THelperProcess::Receive(int ms) {
  TMessage received;
  pollfd entry{FPair, POLLIN, 0};
  // On a timeout or a poll error, the default message comes back.
  if (poll(&entry, 1, ms) != 1)
    return received;
  // One byte more than the largest answer, so an oversized answer shows up as too long instead of
  // looking complete.
  received.Bytes.resize(IdProbe::MaxAnswerSize + 1);
  iovec part{received.Bytes.data(), received.Bytes.size()};
  // Room for up to 16 descriptors.
  alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(int) * 16)];
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  // MSG_CMSG_CLOEXEC keeps received descriptors out of later children, and MSG_DONTWAIT is used
  // because poll already reported data waiting.
  const ssize_t got = recvmsg(FPair, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
  // A helper that ended with a message unread reads as reset.
  received.Length = got < 0 ? (errno == ECONNRESET ? 0 : -1) : got;
  received.Bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  // Set by any control data at all, or by control data that did not fit.
  received.Control = got >= 0 && (message.msg_controllen > 0 || (message.msg_flags & MSG_CTRUNC));
  // Whatever descriptor came along is counted and closed by the test.
  for (cmsghdr *c = CMSG_FIRSTHDR(&message); got >= 0 && c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
      continue;
    // A header's descriptor count is its data length over sizeof(int), so a header of CMSG_LEN for
    // two ints holds 2.
    for (std::size_t k = 0; k < (c->cmsg_len - CMSG_LEN(0)) / sizeof(int); ++k) {
      int fd;
      std::memcpy(&fd, CMSG_DATA(c) + k * sizeof(int), sizeof fd);
      received.Descriptors.push_back(fd);
    }
  }
  return received;
}

// Polls every 2 ms with WNOHANG, retrying on EINTR, and past the deadline kills and reaps the
// child. Returns the exit status, -1 for death by signal, and -2 for no child, a wait error or a
// timeout; FPid is cleared once the child is reaped.
int THelperProcess::WaitExit(int ms) {
  if (FPid <= 0)
    return -2;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int status = 0;
  for (;;) {
    const pid_t rc = waitpid(FPid, &status, WNOHANG);
    if (rc == FPid)
      break;
    if (rc < 0 && errno != EINTR)
      return -2;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(FPid, SIGKILL);
      waitpid(FPid, &status, 0);
      FPid = -1;
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  FPid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The key must start the line and be followed by a colon, and the value starts after spaces or
// tabs, so "State:\tZ (zombie)" gives "Z (zombie)". A missing process or key gives an empty
// string.
std::string StatusField(pid_t pid, const std::string &key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0)
      return line.substr(line.find_first_not_of(" \t", key.size() + 1));
  return {};
}

// The error_code turns a missing directory into an empty list. Names sort as text, so "10" comes
// before "2".
std::vector<std::string> OpenDescriptors(pid_t pid) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto &entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Returns the raw block, with its NUL-separated entries left as they are; it is empty if the file
// cannot be read.
std::string Environment(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Signal 0 only checks that the process exists. ESRCH alone means gone, so EPERM counts as alive.
bool IsGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// A zombie, or a status that cannot be read, also counts as ended.
bool HasEnded(pid_t pid) {
  if (IsGone(pid))
    return true;
  const std::string state = StatusField(pid, "State");
  return state.empty() || state[0] == 'Z';
}

// Checks every 5 ms and returns false if the process is still running at the deadline.
bool WaitEnded(pid_t pid, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!HasEnded(pid)) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// mkdtemp creates the directory with mode 0700, and 0755 lets other users enter it and run what is
// written there.
TScratchDir::TScratchDir() {
  char pattern[] = "/tmp/zdr-helper-XXXXXX";
  if (mkdtemp(pattern) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  FPath = pattern;
  fs::permissions(FPath, fs::perms(0755));
}

// The error_code keeps remove_all from throwing out of the destructor.
TScratchDir::~TScratchDir() {
  std::error_code ignored;
  fs::remove_all(FPath, ignored);
}

// The temporary ofstream is flushed and closed at the end of its statement, before the mode is
// set. The full path is returned.
std::string TScratchDir::WriteProgram(const std::string &name, const std::string &text) const {
  const std::string path = FPath + "/" + name;
  std::ofstream(path) << text;
  fs::permissions(path, fs::perms(0755));
  return path;
}

// Empty if the file is missing.
std::string TScratchDir::Read(const std::string &name) const {
  std::ifstream file(FPath + "/" + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// IPv6 beside the lab's IPv4: client fd00:0::1 - r1 - destination fd00:1::2.
void AddIpv6(const ZdrTest::TNetnsLab &lab) {
  // Prefixes each command with ip -n so that it runs in that namespace.
  const auto in = [&](const std::string &ns, std::vector<std::string> argv) {
    argv.insert(argv.begin(), {"ip", "-n", ns});
    ZdrTest::RunChecked(argv);
  };
  // nodad skips duplicate address detection, so the addresses can be used at once.
  in(lab.ClientNs(), {"-6", "addr", "add", "fd00:0::1/64", "dev", "right", "nodad"});
  in(lab.ClientNs(), {"-6", "route", "add", "fd00::/16", "via", "fd00:0::2"});
  in(lab.RouterNs(1), {"-6", "addr", "add", "fd00:0::2/64", "dev", "left", "nodad"});
  in(lab.RouterNs(1), {"-6", "addr", "add", "fd00:1::1/64", "dev", "right", "nodad"});
  in(lab.DestinationNs(), {"-6", "addr", "add", "fd00:1::2/64", "dev", "left", "nodad"});
  in(lab.DestinationNs(), {"-6", "route", "add", "fd00::/16", "via", "fd00:1::1"});
  // Forwarding lets r1 pass IPv6 between its two sides.
  ZdrTest::RunChecked({"ip", "netns", "exec", lab.RouterNs(1), "sysctl", "-q", "-w", "net.ipv6.conf.all.forwarding=1"});
  // A rate limit of 0 lifts ICMPv6 error rate limiting, so each probe that expires at r1 draws its
  // own time exceeded.
  ZdrTest::RunChecked({"ip", "netns", "exec", lab.RouterNs(1), "sysctl", "-q", "-w", "net.ipv6.icmp.ratelimit=0"});
}


} // namespace ZdrHelperTest
