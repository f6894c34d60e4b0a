// The messages between the socket services and the raw-socket helper: each
// well-formed one reads back as what was written, and every other byte
// string is refused, so that the helper can be told nothing but "a raw
// ICMP socket of this family".

#include "HelperSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

using namespace ZdrRawSocketRequest;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes Of(const TMessage &message) { return {message.begin(), message.end()}; }

Bytes With(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

struct TBad {
  const char *Name;
  Bytes Message;
};

// Every way a message may be wrong, starting from a well-formed one.
std::vector<TBad> Spoiled(const Bytes &good) {
  Bytes longer = good;
  longer.push_back(0);
  return {
      {"empty", {}},
      {"short", Bytes(good.begin(), good.begin() + 4)},
      {"one byte short", Bytes(good.begin(), good.end() - 1)},
      {"one byte long", longer},
      {"magic", With(good, 0, 'z')},
      {"magic's last byte", With(good, 3, 'x')},
      {"older version", With(good, 4, Version - 1)},
      {"newer version", With(good, 4, Version + 1)},
  };
}

} // namespace

TEST(HelperProtocol, RequestsReadBackAsWritten) {
  for (const int family : {AF_INET, AF_INET6}) {
    for (const int count : {1, 2, MostSockets}) {
      const TRequest request = ParseRequest(Of(Request(family, count)));
      EXPECT_EQ(request.Family, family);
      EXPECT_EQ(request.Count, count);
    }
  }
  EXPECT_EQ(Of(Request(AF_INET, 3)), (Bytes{'Z', 'D', 'R', 'q', 1, 1, AF_INET, 3}));
}

TEST(HelperProtocol, EveryOtherRequestIsRefused) {
  const Bytes good = Of(Request(AF_INET));
  std::vector<TBad> cases = Spoiled(good);
  cases.push_back({"unknown kind", With(good, 5, 2)});
  cases.push_back({"kind zero", With(good, 5, 0)});
  cases.push_back({"no socket", With(good, 7, 0)});
  cases.push_back({"more sockets than the most", With(good, 7, MostSockets + 1)});
  cases.push_back({"count past a byte's sign", With(good, 7, 0x80)});
  cases.push_back({"a reply", Of(Granted())});
  for (const int family : {AF_UNSPEC, AF_UNIX, AF_NETLINK, AF_PACKET, 255})
    cases.push_back({"family not IP", With(good, 6, static_cast<std::uint8_t>(family))});
  for (const auto &c : cases)
    EXPECT_EQ(ParseRequest(c.Message).Family, AF_UNSPEC) << c.Name;
}

TEST(HelperProtocol, RepliesReadBackAsWritten) {
  const TReply granted = ParseReply(Of(Granted()));
  EXPECT_TRUE(granted.Valid && granted.IsGranted);
  EXPECT_EQ(granted.Error, 0);
  for (const int error : {EPERM, EACCES, EMFILE, ENOBUFS, 0xFFFF}) {
    const TReply refused = ParseReply(Of(Refused(error)));
    EXPECT_TRUE(refused.Valid && !refused.IsGranted) << error;
    EXPECT_EQ(refused.Error, error);
  }
}

TEST(HelperProtocol, ARefusalWithoutAnErrnoStillRefuses) {
  for (const int error : {0, -1, 0x10000}) {
    const TReply reply = ParseReply(Of(Refused(error)));
    EXPECT_TRUE(reply.Valid && !reply.IsGranted) << error;
    EXPECT_EQ(reply.Error, EIO) << error;
  }
}

TEST(HelperProtocol, EveryOtherReplyIsRefused) {
  const Bytes good = Of(Granted());
  std::vector<TBad> cases = Spoiled(good);
  cases.push_back({"granted with an errno", With(good, 7, EPERM)});
  cases.push_back({"refused without one", With(good, 5, ResultRefused)});
  cases.push_back({"unknown result", With(good, 5, 2)});
  cases.push_back({"a request", Of(Request(AF_INET))});
  for (const auto &c : cases)
    EXPECT_FALSE(ParseReply(c.Message).Valid) << c.Name;
}
