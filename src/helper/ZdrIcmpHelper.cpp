// zeruzodevororaz-icmp-helper: the one file of the program that holds the
// right to open raw sockets (the file capability cap_net_raw), so that the
// window, which loads toolkit plugins its user may choose, never does.
//
// The window's socket services start it with their end of a socket pair as
// standard input and an empty environment; it answers their requests for
// raw ICMP sockets (ZdrRawSocketRequest.h) until that end closes, which
// also happens when the window is killed. It takes no arguments and reads
// nothing else, and anything it does not expect ends it.

#include "helper/ZdrHelperLockDown.h"
#include "helper/ZdrHelperServe.h"

#include <unistd.h>

int main(int argc, char **) {
  if (!ZdrHelper::LockDown())
    return ZdrHelper::ExitSetUp;
  if (argc != 1 || !ZdrHelper::IsRequestPair(STDIN_FILENO))
    return ZdrHelper::ExitSetUp;
  return ZdrHelper::ServeRequests(STDIN_FILENO);
}
