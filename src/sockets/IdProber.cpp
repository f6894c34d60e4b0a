/*
 * Finds the installed prober beside the running program and hands out probe sockets on one shared
 * channel, starting the prober at the first Open and again after a channel breaks. FLock guards
 * the channel and the given-up flag. Once a start fails, or both families are refused for lack of
 * the right, every later Open gives null without trying again.
 */
#include "sockets/IdProber.h"

#include "sockets/IdProbeChannel.h"
#include "sockets/IdProberSocket.h"
#include "sockets/IdWinsockErrors.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

std::string TIdProber::InstalledPath() {
  char self[4096];
  // readlink writes no terminating null, so the length it returns bounds the string.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0)
    return {};
  const std::string program(self, static_cast<std::size_t>(length));
  const auto slash = program.rfind('/');
  if (slash == std::string::npos)
    return {};
  return program.substr(0, slash + 1) + ZDR_ICMP_HELPER_FROM_PROGRAM;
}

TIdProber::TIdProber(const std::string &path, int readyTimeoutMs)
    : FPath(path), FReadyTimeoutMs(readyTimeoutMs), FForks(IdProcessForks()) {}

TIdProber::~TIdProber() = default;

pid_t TIdProber::ProberPid() {
  std::lock_guard lock(FLock);
  return FChannel && !FChannel->IsBroken() ? FChannel->Pid() : -1;
}

std::shared_ptr<TIdEchoSocket> TIdProber::Open(int family) {
  std::lock_guard lock(FLock);
  // A forked child's count differs from the one taken at construction, so the child never starts
  // or uses a prober.
  if (FGivenUp || FPath.empty() || IdProcessForks() != FForks)
    return nullptr;
  // A broken channel is dropped so that a fresh prober starts; sockets still holding the old one
  // keep it alive until they close.
  if (FChannel && FChannel->IsBroken())
    FChannel.reset();
  if (!FChannel) {
    FChannel = TIdProbeChannel::Start(FPath, FReadyTimeoutMs, FForks);
    if (!FChannel) {
      // Missing, or not saying what it holds: its echo gets the refusal of
      // a socket of our own, and no other prober is tried.
      FGivenUp = true;
      return nullptr;
    }
  }
  const int error = FChannel->FamilyError(family == AF_INET6 ? IdProbe::FamilyIpv6 : IdProbe::FamilyIpv4);
  if (error != 0) {
    // A prober without the right cannot gain it while it runs.
    if (error == EPERM || error == EACCES) {
      // For example, IPv6 refused with EACCES while IPv4 gave 0: this echo gets null and the
      // channel stays for IPv4.
      const int other = FChannel->FamilyError(family == AF_INET6 ? IdProbe::FamilyIpv4 : IdProbe::FamilyIpv6);
      if (other == EPERM || other == EACCES) {
        FChannel.reset();
        FGivenUp = true;
      }
      return nullptr;
    }
    // Any refusal other than a missing right is raised as this echo's socket error.
    IdWinsock::RaiseLastErrno(error);
  }
  return std::make_shared<TIdProberSocket>(FChannel, family);
}
