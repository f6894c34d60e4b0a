// The helper program itself, started by hand on a socket pair: what it
// answers and what ends it, run as anyone (HelperPrivilegesTest.cpp has what
// it keeps of the process that started it, which needs root).

#include "HelperAnswers.h"

#include "Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace ZdrHelperTest;
using namespace ZdrRawSocketRequest;

namespace {

Bytes With(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

} // namespace

// Each malformed request ends the helper, which answers it with nothing:
// no socket, no message, and an exit of its own rather than a crash.
TEST(HelperRequests, AMalformedRequestEndsTheHelperWithoutASocket) {
  const Bytes good = Of(Request(AF_INET));
  Bytes longer = good;
  longer.push_back(0);
  Bytes muchLonger = good;
  muchLonger.resize(4096, 'x');
  const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(devNull, 0);
  const struct {
    const char *Name;
    Bytes Message;
    int Attached; // a descriptor sent along, or -1
    int Exit;
  } cases[] = {
      {"short", Bytes(good.begin(), good.begin() + 4), -1, ExitMalformed},
      {"one byte short", Bytes(good.begin(), good.end() - 1), -1, ExitMalformed},
      {"long", longer, -1, ExitMalformed},
      {"much longer", muchLonger, -1, ExitMalformed},
      {"unknown kind", With(good, 5, 2), -1, ExitMalformed},
      {"wrong family (AF_PACKET)", With(good, 6, AF_PACKET), -1, ExitMalformed},
      {"wrong family (AF_UNIX)", With(good, 6, AF_UNIX), -1, ExitMalformed},
      {"wrong family (none)", With(good, 6, AF_UNSPEC), -1, ExitMalformed},
      {"wrong magic", With(good, 0, 'z'), -1, ExitMalformed},
      {"wrong version", With(good, 4, Version + 1), -1, ExitMalformed},
      {"no socket asked for", With(good, 7, 0), -1, ExitMalformed},
      {"more sockets than the most", With(good, 7, MostSockets + 1), -1, ExitMalformed},
      {"a well-formed request carrying a descriptor", good, devNull, ExitMalformed},
      {"an empty message", {}, -1, ExitWindowGone},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    THelperProcess helper;
    ASSERT_TRUE(helper.Send(c.Message, c.Attached));
    const auto answer = helper.Receive(5000);
    EXPECT_EQ(answer.Length, 0) << "the helper answered";
    EXPECT_TRUE(answer.Descriptors.empty());
    EXPECT_EQ(helper.WaitExit(5000), c.Exit);
  }
  close(devNull);
}

TEST(HelperRequests, AClosedPeerEndsTheHelper) {
  THelperProcess helper;
  helper.ClosePair();
  EXPECT_EQ(helper.WaitExit(5000), ExitWindowGone);
}

TEST(HelperRequests, AMalformedRequestAfterGoodOnesStillEndsIt) {
  THelperProcess helper;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(helper.Send(Of(Request(AF_INET))));
    ExpectAnswer(helper.Receive(5000), ZdrTest::IsRoot());
  }
  ASSERT_TRUE(helper.Send(With(Of(Request(AF_INET)), 5, 7)));
  EXPECT_EQ(helper.Receive(5000).Length, 0);
  EXPECT_EQ(helper.WaitExit(5000), ExitMalformed);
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

// Root holds every capability, so the helper it starts can open raw
// sockets; for anyone else the build's helper, without a file capability,
// passes the kernel's refusal back.
TEST(HelperRequests, AWellFormedRequestIsAnsweredForEitherFamily) {
  THelperProcess helper;
  for (const int family : {AF_INET, AF_INET6, AF_INET}) {
    SCOPED_TRACE(family);
    ASSERT_TRUE(helper.Send(Of(Request(family))));
    ExpectAnswer(helper.Receive(5000), ZdrTest::IsRoot(), family);
  }
  // Several at once, in one answer.
  ASSERT_TRUE(helper.Send(Of(Request(AF_INET, MostSockets))));
  ExpectAnswer(helper.Receive(5000), ZdrTest::IsRoot(), AF_INET, MostSockets);
  EXPECT_EQ(helper.Receive(100).Length, -1) << "more than one answer to a request";
  helper.ClosePair();
  EXPECT_EQ(helper.WaitExit(5000), ExitWindowGone);
}
