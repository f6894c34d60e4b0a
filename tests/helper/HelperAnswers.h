#pragma once

// What the helper's tests expect of its answers and of how it ends, shared by
// the tests that run as anyone and those that need root.

#include "HelperSupport.h"

#include <gtest/gtest.h>

#include <linux/icmp.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace ZdrHelperTest {

using Bytes = std::vector<std::uint8_t>;

// How the helper ends.
inline constexpr int ExitWindowGone = 0;
inline constexpr int ExitMalformed = 1;
inline constexpr int ExitSetUp = 2;

inline Bytes Of(const ZdrRawSocketRequest::TMessage &message) { return {message.begin(), message.end()}; }

inline int SocketOption(int fd, int level, int name) {
  int value = -1;
  socklen_t length = sizeof value;
  return getsockopt(fd, level, name, &value, &length) == 0 ? value : -1;
}

// A reply to a request for `count` sockets: granted with that many raw ICMP
// sockets, or refused with EPERM where the helper holds no capability.
inline void ExpectAnswer(THelperProcess::TMessage reply, bool granted, int family = AF_INET, int count = 1) {
  const ZdrRawSocketRequest::TReply parsed = ZdrRawSocketRequest::ParseReply(reply.Bytes);
  ASSERT_TRUE(parsed.Valid) << "length " << reply.Length;
  ASSERT_EQ(parsed.IsGranted, granted) << "errno " << parsed.Error;
  if (!granted) {
    EXPECT_EQ(parsed.Error, EPERM);
    EXPECT_TRUE(reply.Descriptors.empty());
    return;
  }
  ASSERT_EQ(reply.Descriptors.size(), static_cast<std::size_t>(count));
  for (const int fd : reply.Descriptors) {
    EXPECT_EQ(SocketOption(fd, SOL_SOCKET, SO_DOMAIN), family);
    EXPECT_EQ(SocketOption(fd, SOL_SOCKET, SO_TYPE), SOCK_RAW);
    EXPECT_EQ(SocketOption(fd, SOL_SOCKET, SO_PROTOCOL), family == AF_INET6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP});
    // It comes shut to every ICMP message, until the window opens it.
    if (family == AF_INET6) {
      icmp6_filter filter{};
      socklen_t length = sizeof filter;
      ASSERT_EQ(getsockopt(fd, IPPROTO_ICMPV6, ICMP6_FILTER, &filter, &length), 0);
      for (int type = 0; type < 256; ++type)
        EXPECT_TRUE(ICMP6_FILTER_WILLBLOCK(type, &filter)) << type;
    } else {
      icmp_filter filter{};
      socklen_t length = sizeof filter;
      ASSERT_EQ(getsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, &length), 0);
      EXPECT_EQ(filter.data, ~0u);
    }
    close(fd);
  }
}

} // namespace ZdrHelperTest
