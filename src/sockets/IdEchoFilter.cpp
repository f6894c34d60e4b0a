/*
 * Sets a raw socket's ICMP filter so only the answers to an echo pass.
 */
#include "sockets/IdEchoFilter.h"

#include "wire/IdIcmpHeader.h"

#include <linux/icmp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

bool IdApplyEchoFilter(int fd) {
  // A set bit drops its type.
  const std::uint32_t passed =
      (1u << IdIcmpType::EchoReply) | (1u << IdIcmpType::Unreachable) | (1u << IdIcmpType::TimeExceeded);
  icmp_filter filter{};
  // Inverted, only those three bits stay clear, so each other type from 0 to 31 is dropped.
  filter.data = ~passed;
  return setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter) == 0;
}
