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

bool InstallSystemCallFilter() {
  TFilter filter;
  if (filter.Context == nullptr)
    return false;
  scmp_filter_ctx ctx = filter.Context;
  bool ok = true;
  for (const int call :
       {SCMP_SYS(recvmsg), SCMP_SYS(recvfrom), SCMP_SYS(sendmsg), SCMP_SYS(sendto), SCMP_SYS(poll), SCMP_SYS(ppoll),
        SCMP_SYS(clock_gettime), SCMP_SYS(gettimeofday), SCMP_SYS(getrandom), SCMP_SYS(exit), SCMP_SYS(exit_group),
        SCMP_SYS(rt_sigreturn), SCMP_SYS(restart_syscall), SCMP_SYS(brk), SCMP_SYS(munmap), SCMP_SYS(madvise)})
    ok = ok && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, call, 0) == 0;
  // Memory, never executable.
  ok = ok && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(mmap), 1, SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)) == 0;
  // The time-to-live or hop limit of a probe, and no other option: no
  // IP_HDRINCL, no filter lifted.
  ok = ok && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(setsockopt), 2, SCMP_A1(SCMP_CMP_EQ, IPPROTO_IP),
                              SCMP_A2(SCMP_CMP_EQ, IP_TTL)) == 0;
  ok = ok && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(setsockopt), 2, SCMP_A1(SCMP_CMP_EQ, IPPROTO_IPV6),
                              SCMP_A2(SCMP_CMP_EQ, IPV6_UNICAST_HOPS)) == 0;
  return ok && seccomp_load(ctx) == 0;
}

} // namespace ZdrHelper
