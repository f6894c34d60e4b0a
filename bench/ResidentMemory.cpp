#include "ResidentMemory.h"

#include <fstream>
#include <string>

namespace ZdrBench {

std::int64_t ResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // stoll skips the spaces after the tag and stops at the unit: "VmRSS:  1234 kB" gives 1234.
    if (line.rfind("VmRSS:", 0) == 0)
      return std::stoll(line.substr(6));
  }
  return -1;
}

} // namespace ZdrBench
