#include "SlowNameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace ZdrTest {
namespace {

using TClock = std::chrono::steady_clock;
using TBytes = std::vector<std::uint8_t>;

// "4.3.2.1.in-addr.arpa" read from the question's labels as "1.2.3.4";
// empty for any other name. at: where the name starts; moved past it.
std::string ReverseAddress(const TBytes &query, std::size_t &at) {
  std::vector<std::string> labels;
  while (at < query.size() && query[at] != 0) {
    const std::size_t length = query[at];
    if (length > 63 || at + 1 + length > query.size())
      return {};
    labels.emplace_back(reinterpret_cast<const char *>(&query[at + 1]), length);
    at += 1 + length;
  }
  ++at;
  if (labels.size() != 6 || labels[4] != "in-addr" || labels[5] != "arpa")
    return {};
  return labels[3] + "." + labels[2] + "." + labels[1] + "." + labels[0];
}

// A host name as DNS labels.
TBytes Labels(const std::string &name) {
  TBytes out;
  std::size_t start = 0;
  while (start < name.size()) {
    std::size_t dot = name.find('.', start);
    if (dot == std::string::npos)
      dot = name.size();
    out.push_back(static_cast<std::uint8_t>(dot - start));
    out.insert(out.end(), name.begin() + static_cast<long>(start), name.begin() + static_cast<long>(dot));
    start = dot + 1;
  }
  out.push_back(0);
  return out;
}

// The answer to a query: its question, and the PTR record when the table
// has the address; "no such name" otherwise. Empty for what is no query.
TBytes Answer(const TBytes &query, const std::map<std::string, std::string> &names) {
  if (query.size() < 12 || (query[2] & 0x80) != 0)
    return {};
  std::size_t at = 12;
  const std::string address = ReverseAddress(query, at);
  if (at + 4 > query.size())
    return {};
  const bool ptr = query[at] == 0 && query[at + 1] == 12;
  const auto found = names.find(address);
  const bool known = ptr && found != names.end();
  TBytes out(query.begin(), query.begin() + static_cast<long>(at + 4));
  out[2] = static_cast<std::uint8_t>(0x80 | (query[2] & 0x01)); // a response; recursion desired as asked
  out[3] = known ? 0x80 : 0x83;                                 // recursion available; no error or no such name
  out[6] = 0;
  out[7] = known ? 1 : 0;
  std::memset(&out[8], 0, 4);
  if (known) {
    const TBytes rdata = Labels(found->second);
    const std::uint8_t record[] = {0xC0,
                                   12,
                                   0,
                                   12,
                                   0,
                                   1,
                                   0,
                                   0,
                                   0,
                                   0,
                                   static_cast<std::uint8_t>(rdata.size() >> 8),
                                   static_cast<std::uint8_t>(rdata.size())};
    out.insert(out.end(), std::begin(record), std::end(record));
    out.insert(out.end(), rdata.begin(), rdata.end());
  }
  return out;
}

} // namespace

TSlowNameServer::TSlowNameServer(std::map<std::string, std::string> names, int delayMs)
    : FNames(std::move(names)), FDelayMs(delayMs) {
  FFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(53);
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (FFd < 0 || bind(FFd, reinterpret_cast<const sockaddr *>(&sa), sizeof sa) != 0) {
    const std::string why = std::strerror(errno);
    if (FFd >= 0)
      close(FFd);
    throw std::runtime_error("name server: " + why);
  }
  FThread = std::thread(&TSlowNameServer::Serve, this);
}

TSlowNameServer::~TSlowNameServer() {
  FStop = true;
  FThread.join();
  close(FFd);
}

void TSlowNameServer::Serve() {
  struct TDue {
    TClock::time_point At;
    sockaddr_in To;
    TBytes Bytes;
  };
  std::vector<TDue> due;
  while (!FStop) {
    // Answers whose time has come go out; the wait lasts until the next one,
    // or a tenth of a second to see the stop.
    const auto now = TClock::now();
    int waitMs = 100;
    for (auto it = due.begin(); it != due.end();) {
      if (it->At <= now) {
        sendto(FFd, it->Bytes.data(), it->Bytes.size(), 0, reinterpret_cast<const sockaddr *>(&it->To), sizeof it->To);
        it = due.erase(it);
      } else {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(it->At - now).count() + 1;
        waitMs = std::min<int>(waitMs, static_cast<int>(left));
        ++it;
      }
    }
    pollfd entry{FFd, POLLIN, 0};
    if (poll(&entry, 1, waitMs) <= 0)
      continue;
    TBytes query(512);
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = recvfrom(FFd, query.data(), query.size(), 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
    if (n <= 0)
      continue;
    query.resize(static_cast<std::size_t>(n));
    TBytes answer = Answer(query, FNames);
    if (answer.empty())
      continue;
    ++FQuestions;
    due.push_back({TClock::now() + std::chrono::milliseconds(FDelayMs), from, std::move(answer)});
  }
}

} // namespace ZdrTest
