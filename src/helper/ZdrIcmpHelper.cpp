// zeruzodevororaz-icmp-helper: the one file of the program that holds the
// right to open raw sockets (the file capability cap_net_raw), so that the
// window, which loads toolkit plugins its user may choose, never does.
//
// It is a prober: the window's socket services start it with their end of
// a socket pair as standard input and an empty environment; it opens its
// raw ICMP and ICMPv6 sockets, lets every capability go, confines itself to
// the system calls it needs, and then sends the echo requests the window
// asks for and hands back only their answers (ZdrProber.h). It takes no
// arguments and reads nothing else.

#include "helper/ZdrHelperLockDown.h"
#include "helper/ZdrHelperSeccomp.h"
#include "helper/ZdrProber.h"

#include <unistd.h>

int main(int argc, char **) {
  if (!ZdrHelper::LockDown())
    return ZdrHelper::ExitSetUp;
  if (argc != 1 || !ZdrHelper::IsRequestPair(STDIN_FILENO))
    return ZdrHelper::ExitSetUp;
  const ZdrHelper::TProberSockets sockets = ZdrHelper::OpenSockets();
  if (!ZdrHelper::DropCapabilities() || !ZdrHelper::InstallSystemCallFilter(sockets.Ipv4, sockets.Ipv6))
    return ZdrHelper::ExitSetUp;
  return ZdrHelper::Serve(STDIN_FILENO, sockets);
}
