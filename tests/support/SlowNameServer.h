#pragma once

// A name server of a test's own: answers reverse (PTR) questions over UDP
// from a table, each after a fixed delay, so that tests and benchmarks can
// time what slow reverse names cost a run. Questions it has no answer for
// get "no such name" after the same delay. It runs on a thread of its own
// in the network namespace of the thread that makes it (a lab's client,
// say), on 127.0.0.1 port 53, until it is destroyed.
//
//   ZdrTest::TSlowNameServer dns({{"198.18.0.2", "r1.lab.test"}}, 1000);
//   ... /etc/resolv.conf says "nameserver 127.0.0.1" (TNetnsLab::UseNameServer) ...

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace ZdrTest {

class TSlowNameServer {
public:
  // names: dotted address -> host name. Throws std::runtime_error when the
  // port cannot be had.
  TSlowNameServer(std::map<std::string, std::string> names, int delayMs);
  ~TSlowNameServer();
  TSlowNameServer(const TSlowNameServer &) = delete;
  TSlowNameServer &operator=(const TSlowNameServer &) = delete;

  // Questions received so far.
  int Questions() const { return FQuestions; }

private:
  void Serve();

  std::map<std::string, std::string> FNames;
  int FDelayMs;
  int FFd = -1;
  std::atomic<bool> FStop{false};
  std::atomic<int> FQuestions{0};
  std::thread FThread;
};

} // namespace ZdrTest
