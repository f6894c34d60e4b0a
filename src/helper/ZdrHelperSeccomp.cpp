#include "helper/ZdrHelperSeccomp.h"

#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <netinet/in.h>
#include <seccomp.h>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define ZDR_HELPER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define ZDR_HELPER_SANITIZED 1
#endif
#endif

#ifdef ZDR_HELPER_SANITIZED
// The leak checker stops the world with threads and ptrace, which the filter
// refuses; the helper's memory is its loop's arrays.
extern "C" const char *__lsan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

#ifdef ZDR_HELPER_SANITIZED
constexpr std::uint32_t Otherwise = SCMP_ACT_ERRNO(EPERM);
#else
constexpr std::uint32_t Otherwise = SCMP_ACT_KILL_PROCESS;
#endif

struct TFilter {
  scmp_filter_ctx Context = seccomp_init(Otherwise);
  ~TFilter() { seccomp_release(Context); }
};

} // namespace

namespace ZdrHelper {

bool InstallSystemCallFilter(int ipv4Socket, int ipv6Socket) {
  TFilter filter;
  if (filter.Context == nullptr)
    return false;
  scmp_filter_ctx ctx = filter.Context;
  bool ok = true;
  // No sendmsg: the one call that could hand a raw socket to another
  // process, as ancillary data; the prober sends with sendto alone.
  for (const int call :
       {SCMP_SYS(recvmsg), SCMP_SYS(recvfrom), SCMP_SYS(sendto), SCMP_SYS(poll), SCMP_SYS(ppoll),
        SCMP_SYS(clock_gettime), SCMP_SYS(gettimeofday), SCMP_SYS(getrandom), SCMP_SYS(exit), SCMP_SYS(exit_group),
        SCMP_SYS(rt_sigreturn), SCMP_SYS(restart_syscall), SCMP_SYS(brk), SCMP_SYS(munmap), SCMP_SYS(madvise)})
    ok = ok && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, call, 0) == 0;
  // Memory, never executable.
  ok = ok && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(mmap), 1, SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)) == 0;
  // The time-to-live of a probe on the prober's own IPv4 socket and its hop
  // limit on its own IPv6 socket, and no other option or descriptor: no
  // IP_HDRINCL, no filter lifted, nothing set on a socket it was handed.
  // The descriptor is compared whole: one with other upper bits is no match.
  if (ipv4Socket >= 0)
    ok = ok && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(setsockopt), 3,
                                SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(ipv4Socket)),
                                SCMP_A1(SCMP_CMP_EQ, IPPROTO_IP), SCMP_A2(SCMP_CMP_EQ, IP_TTL)) == 0;
  if (ipv6Socket >= 0)
    ok = ok && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(setsockopt), 3,
                                SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(ipv6Socket)),
                                SCMP_A1(SCMP_CMP_EQ, IPPROTO_IPV6), SCMP_A2(SCMP_CMP_EQ, IPV6_UNICAST_HOPS)) == 0;
  return ok && seccomp_load(ctx) == 0;
}

} // namespace ZdrHelper
