/*
 * Runs programs and functions in child processes for the tests and collects what they write and
 * how they exit. RunCommand forks, joins the child's stdout and stderr on one pipe, tries each
 * candidate path of the program with execv, feeds the input, then reads until the pipe closes
 * before reaping the child. TForkedChild forks a function instead: the child writes a byte on a
 * ready pipe when it calls its TReady, writes its result or exception text to an output pipe and
 * exits with 0, 2 or its TChildFailure's status; the parent waits with WaitReady and Finish, or
 * kills it in the destructor.
 */
#include "Process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace ZdrTest {
namespace {

[[noreturn]] void ThrowErrno(const std::string &what) { throw std::system_error(errno, std::generic_category(), what); }

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Where a program named without a path may live: PATH first, then the
// system directories that a non-login root shell may lack.
std::vector<std::string> ProgramCandidates(const std::string &name) {
  // A name with a slash is taken as a path and tried alone.
  if (name.find('/') != std::string::npos)
    return {name};
  std::vector<std::string> found;
  std::string path = getenv("PATH") ? getenv("PATH") : "";
  // The system directories are tried after PATH, so they only matter when PATH lacks the program.
  path += ":/usr/sbin:/sbin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find(':', start);
    // end - start is the entry's length, and npos takes the rest of the string; empty entries,
    // from "::" or a leading colon, are skipped.
    const std::string dir = path.substr(start, end == std::string::npos ? end : end - start);
    if (!dir.empty())
      found.push_back(dir + "/" + name);
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return found;
}

// Retries partial writes and EINTR; any other error or a zero write ends it quietly, without
// telling the caller.
void WriteAll(int fd, const std::string &text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    done += static_cast<size_t>(n);
  }
}

// Waits until fd is readable (or closed at the other end) or the deadline
// (NowMs; negative for none) passes.
bool ReadableBy(int fd, std::int64_t deadline) {
  for (;;) {
    int wait = -1;
    if (deadline >= 0) {
      // The time left is recomputed on each pass, so EINTR retries do not extend the deadline;
      // with 0 left, poll still checks once without waiting.
      const std::int64_t left = deadline - NowMs();
      if (left < 0)
        return false;
      wait = static_cast<int>(left);
    }
    pollfd p{fd, POLLIN, 0};
    const int rc = poll(&p, 1, wait);
    if (rc < 0 && errno == EINTR)
      continue;
    // A closed other end also makes poll return 1, so the next read sees 0 and the caller stops.
    return rc > 0;
  }
}

// Reads until the other end closes or the deadline passes.
std::string ReadUntilClosed(int fd, std::int64_t deadline) {
  std::string text;
  char chunk[4096];
  while (ReadableBy(fd, deadline)) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    text.append(chunk, static_cast<size_t>(n));
  }
  return text;
}

// A child ended by a signal gives -1.
int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int WaitStatus(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return -1;
  }
  return ExitStatus(status);
}

} // namespace

TCommandResult RunCommand(const std::vector<std::string> &argv, const std::string &input) {
  if (argv.empty())
    throw std::invalid_argument("RunCommand: no program");
  const std::vector<std::string> candidates = ProgramCandidates(argv[0]);
  std::vector<char *> args;
  for (const auto &arg : argv)
    args.push_back(const_cast<char *>(arg.c_str()));
  args.push_back(nullptr);

  int in[2], out[2];
  // O_CLOEXEC keeps stray pipe ends out of the executed program; the dup2 copies on 0, 1 and 2 do
  // not carry the flag and survive execv.
  if (pipe2(in, O_CLOEXEC) != 0)
    ThrowErrno("pipe");
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    ThrowErrno("pipe");
  }
  const pid_t pid = fork();
  if (pid < 0)
    ThrowErrno("fork");
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    // execv returns only on failure, so the loop goes on to the next candidate; if none runs, the
    // status is 127.
    for (const auto &candidate : candidates)
      execv(candidate.c_str(), args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  WriteAll(in[1], input);
  // Closing the write end gives the program end of file on its stdin.
  close(in[1]);
  TCommandResult result;
  // No deadline: this waits until the program and anything that inherited its output have closed
  // the pipe.
  result.Output = ReadUntilClosed(out[0], -1);
  close(out[0]);
  result.Status = WaitStatus(pid);
  return result;
}

std::string RunChecked(const std::vector<std::string> &argv, const std::string &input) {
  const TCommandResult result = RunCommand(argv, input);
  if (result.Status != 0) {
    std::string line;
    for (const auto &arg : argv)
      line += (line.empty() ? "" : " ") + arg;
    // For example "'ip netns add x' failed (1): ..." with the combined output appended.
    throw std::runtime_error("'" + line + "' failed (" + std::to_string(result.Status) + "): " + result.Output);
  }
  return result.Output;
}

bool IsRoot() { return geteuid() == 0; }

std::string BecomeNobody() {
  constexpr uid_t Nobody = 65534;
  // Groups first, then the group id, then the user id: after setuid the process could no longer
  // change its groups.
  if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
    return std::string("cannot become uid 65534: ") + std::strerror(errno);
  // After dropping root, opening a raw ICMP socket must fail; an empty result means the drop
  // worked.
  const int raw = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
  if (raw >= 0) {
    close(raw);
    return "uid 65534 may still open raw sockets";
  }
  return {};
}

TForkedChild::TForkedChild(std::function<std::string(const TReady &ready)> fn) {
  int ready[2], output[2];
  if (pipe2(ready, O_CLOEXEC) != 0)
    ThrowErrno("pipe");
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(ready[0]);
    close(ready[1]);
    ThrowErrno("pipe");
  }
  FPid = fork();
  if (FPid < 0) {
    for (int fd : {ready[0], ready[1], output[0], output[1]})
      close(fd);
    ThrowErrno("fork");
  }
  if (FPid == 0) {
    close(ready[0]);
    close(output[0]);
    int code = 0;
    std::string text;
    try {
      // TReady writes "R" to the ready pipe, which WaitReady in the parent sees.
      text = fn([fd = ready[1]] { WriteAll(fd, "R"); });
    } catch (const TChildFailure &e) {
      text = e.what();
      code = e.Status();
    } catch (const std::exception &e) {
      text = e.what();
      code = 2;
    } catch (...) {
      text = "unknown exception";
      code = 2;
    }
    WriteAll(output[1], text);
    // _exit skips the atexit handlers and buffered streams copied from the parent by fork.
    _exit(code);
  }
  // The parent drops its write ends, so the child's exit is the only thing that closes the pipes.
  close(ready[1]);
  close(output[1]);
  FReady = ready[0];
  FOutput = output[0];
}

TForkedChild::~TForkedChild() {
  if (FPid > 0) {
    // A child not yet reaped by Finish is killed and reaped; Finish sets FPid to -1, so after it
    // this is skipped.
    kill(FPid, SIGKILL);
    while (waitpid(FPid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (FReady >= 0)
    close(FReady);
  if (FOutput >= 0)
    close(FOutput);
}

bool TForkedChild::WaitReady(int ms) {
  // The end of the child closes the pipe: readable too, and then it is
  // Finish that tells what happened.
  return FReady >= 0 && ReadableBy(FReady, NowMs() + ms);
}

TCommandResult TForkedChild::Finish(int ms) {
  TCommandResult result;
  if (FPid <= 0)
    return result;
  // A negative ms waits without limit.
  const std::int64_t deadline = ms < 0 ? -1 : NowMs() + ms;
  // Output is read first, so a child writing a large result is not blocked on a full pipe while
  // the parent waits for its exit.
  result.Output = ReadUntilClosed(FOutput, deadline);
  int status = 0;
  pid_t done = 0;
  if (deadline < 0) {
    result.Status = WaitStatus(FPid);
    FPid = -1;
    return result;
  }
  // Checks every 10 ms until the child exits or the deadline passes.
  while ((done = waitpid(FPid, &status, WNOHANG)) == 0 && NowMs() < deadline)
    usleep(10000);
  // done is 0 on timeout or -1 on error; either way the child is killed and reaped. With ms 500
  // and a child still running, Output ends "[killed: still running after 500 ms]" and Status is
  // -1.
  if (done != FPid) {
    kill(FPid, SIGKILL);
    while (waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
    }
    result.Output += " [killed: still running after " + std::to_string(ms) + " ms]";
    status = -1;
  }
  FPid = -1;
  result.Status = status >= 0 ? ExitStatus(status) : -1;
  return result;
}

TCommandResult RunInChild(const std::function<std::string()> &fn) {
  // The temporary lives until Finish returns; FPid is -1 by then, so its destructor only closes
  // the pipes.
  return TForkedChild([&](const TForkedChild::TReady &) { return fn(); }).Finish();
}

} // namespace ZdrTest
