#pragma once

// Child processes for tests: programs run to the end with their output
// collected, and functions run in a forked child whose result comes back as
// text. A test that changes what a process may do (drop a capability, enter
// a namespace, send as a hostile host) does it in a child, so the test
// process itself stays as it was.
//
//   ZdrTest::RunChecked({"ip", "-V"});                 // throws unless status 0
//   auto r = ZdrTest::RunInChild([] { return std::string("text"); });
//
//   ZdrTest::TForkedChild sender([&](const ZdrTest::TForkedChild::TReady &ready) {
//     ... open sockets ...
//     ready();                                        // the test may go on now
//     ... wait for what the test sends, answer it ...
//     return std::string("answered");
//   });
//   sender.WaitReady(10000);
//   ... the test's part ...
//   const ZdrTest::TCommandResult outcome = sender.Finish(20000);

#include <functional>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ZdrTest {

struct TCommandResult {
  int Status = -1;    // exit status; -1 when the program did not exit normally
  std::string Output; // standard output and standard error together
};

// Runs a program found on PATH with these arguments (no shell), feeding it
// input on standard input.
TCommandResult RunCommand(const std::vector<std::string> &argv, const std::string &input = {});
// As RunCommand, but throws std::runtime_error with the output unless the
// program exits with status 0.
std::string RunChecked(const std::vector<std::string> &argv, const std::string &input = {});

bool IsRoot();

// Turns this (forked) process into the unprivileged user 65534, with no
// capability left; empty when that worked and raw sockets are now refused,
// else why not.
std::string BecomeNobody();

// Thrown by a function in a forked child: the child ends with this status
// and the message as its output.
class TChildFailure : public std::runtime_error {
public:
  TChildFailure(int status, const std::string &message) : std::runtime_error(message), FStatus(status) {}
  int Status() const { return FStatus; }

private:
  int FStatus;
};

// A function run in a forked child. Its result comes back as text with
// status 0; what it throws comes back as the message with status 2 (or the
// status of a TChildFailure). The child is killed when the test lets go of it
// early (a failed assertion, an exception), so no child outlives its test.
class TForkedChild {
public:
  using TReady = std::function<void()>;
  // fn calls ready() once the test may go on; a child that throws or
  // returns first counts as ready too, with its outcome waiting in Finish.
  explicit TForkedChild(std::function<std::string(const TReady &ready)> fn);
  ~TForkedChild();
  TForkedChild(const TForkedChild &) = delete;
  TForkedChild &operator=(const TForkedChild &) = delete;

  // Waits at most ms for ready(); false when the child did not get there.
  bool WaitReady(int ms);
  // Waits at most ms (without a limit when negative) for the child to end,
  // killing it when it overstays: Status is then -1.
  TCommandResult Finish(int ms = -1);

private:
  pid_t FPid = -1;
  int FReady = -1;
  int FOutput = -1;
};

// Runs fn in a forked child and waits for it.
TCommandResult RunInChild(const std::function<std::string()> &fn);

} // namespace ZdrTest
