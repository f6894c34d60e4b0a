// The prober itself, started by hand on a socket pair, as anyone: every
// hostile request refused with its reason while it goes on serving, and
// what ends it. What it holds, its probes and its limits are in
// HelperPrivilegesTest.cpp (root).

#include "HelperSupport.h"

#include "NetnsLab.h"
#include "Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace IdProbe;
using namespace ZdrHelperTest;
using Bytes8 = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

namespace {

constexpr int ExitWindowGone = 0;
constexpr int ExitSetUp = 2;

} // namespace

// Every hostile request gets a refusal with its reason, at once, and the
// prober goes on serving the next one.
TEST(HelperRequests, EveryHostileRequestIsRefusedAndServingGoesOn) {
  THelperProcess helper;
  ReadReady(helper);
  ExpectEveryHostileRequestRefused(helper, "127.0.0.1");
  helper.ClosePair();
  EXPECT_EQ(helper.WaitExit(5000), ExitWindowGone);
}

TEST(HelperRequests, AClosedPeerEndsTheHelper) {
  THelperProcess helper;
  ReadReady(helper);
  helper.ClosePair();
  EXPECT_EQ(helper.WaitExit(5000), ExitWindowGone);
}

TEST(HelperRequests, StartedAnyOtherWayItEndsAtOnce) {
  TStartOptions withArgument;
  withArgument.Arguments = {"--open", "anything"};
  TStartOptions onDevNull;
  onDevNull.Input = TStartOptions::DevNull;
  TStartOptions onStream;
  onStream.Input = TStartOptions::StreamPair;
  for (const auto &options : {withArgument, onDevNull, onStream}) {
    THelperProcess helper(options);
    EXPECT_EQ(helper.WaitExit(5000), ExitSetUp);
  }
}
