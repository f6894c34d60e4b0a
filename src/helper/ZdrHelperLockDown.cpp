#include "helper/ZdrHelperLockDown.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Whatever the starter put in the environment is of no use to the helper,
// which reads none of it; its strings are wiped too, as clearenv leaves
// them in memory (and in /proc/<pid>/environ).
void ForgetEnvironment() {
  for (char **entry = environ; entry != nullptr && *entry != nullptr; ++entry)
    std::memset(*entry, 0, std::strlen(*entry));
  clearenv();
}

constexpr std::uint32_t NetRawBit = 1u << CAP_NET_RAW; // in the first 32-bit word

using TCapData = __user_cap_data_struct[_LINUX_CAPABILITY_U32S_3];

// The process's capability sets, read and written through the system calls
// themselves (no libcap).
bool CapGet(TCapData &data) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, data) == 0;
}

bool CapSet(TCapData &data) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, data) == 0;
}

// Whatever the starting process left open without close-on-exec stays out
// of reach.
bool CloseInherited() {
  if (close_range(3, ~0U, 0) == 0)
    return true;
  if (errno != ENOSYS)
    return false;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
    return false;
  for (rlim_t fd = 3; fd < limit.rlim_cur && fd <= 1u << 20; ++fd)
    close(static_cast<int>(fd));
  return true;
}

// The bounding set limits what a later exec could gain. Cutting it needs
// CAP_SETPCAP, which only a helper started by root holds; without it the
// set stays, harmless under no_new_privs in a process that execs nothing.
bool CutBoundingSet() {
  for (int cap = 0; cap < 64; ++cap) {
    if (cap == CAP_NET_RAW)
      continue;
    if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) {
      // EINVAL: past the last capability this kernel knows.
      // EPERM: no CAP_SETPCAP, so none can be cut.
      return errno == EINVAL || errno == EPERM;
    }
  }
  return true;
}

// Empties every capability set but for CAP_NET_RAW, where the helper holds
// it, and checks with the kernel that it did.
bool KeepOnlyNetRaw() {
  // Kernels before 4.3 have no ambient set.
  if (prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL)
    return false;
  if (!CutBoundingSet())
    return false;
  TCapData data{};
  if (!CapGet(data))
    return false;
  const std::uint32_t keep = data[0].permitted & NetRawBit;
  for (auto &word : data)
    word = {0, 0, 0};
  data[0].effective = keep;
  data[0].permitted = keep;
  if (!CapSet(data))
    return false;

  // What the kernel now holds, not what was asked for.
  TCapData now{};
  if (!CapGet(now))
    return false;
  for (const auto &word : now)
    if ((word.effective | word.permitted | word.inheritable) & ~(&word == &now[0] ? NetRawBit : 0u))
      return false;
  return true;
}

} // namespace

namespace ZdrHelper {

bool DropCapabilities() {
  TCapData none{};
  if (!CapSet(none))
    return false;
  TCapData now{};
  if (!CapGet(now))
    return false;
  for (const auto &word : now)
    if (word.effective | word.permitted | word.inheritable)
      return false;
  return true;
}

bool LockDown() {
  ForgetEnvironment();
  if (!CloseInherited())
    return false;
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
    return false;
  return KeepOnlyNetRaw();
}

} // namespace ZdrHelper
