#!/usr/bin/env bash
# Installs what is missing, builds the program, lets its prober open raw
# sockets, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# Its own build folder (the app preset): scripts/test.sh builds build/release
# with the tests on.
BUILD=build/app
cmake --preset app
cmake --build --preset app -j "$(nproc)"

# The build tree lays out the program and its helper as an install does.
PROGRAM=$BUILD/bin/zeruzodevororaz
HELPER=$BUILD/libexec/zeruzodevororaz/zeruzodevororaz-icmp-helper

warn() { echo "Warning: $*" >&2; }

# Where the system does not admit the user to ICMP echo sockets, echo
# requests go out through a raw socket, which needs CAP_NET_RAW. Instead of
# running the program as root, or giving the window (which loads toolkit
# plugins) any privilege, the built prober alone gets that one file
# capability (never setuid); it keeps its raw sockets and sends the window's
# echo requests itself (docs/privilege.md). Every relink drops it, so it is
# checked on every start; when it cannot be granted the program still
# starts, and its runs end with "Access denied." unless the system admits the
# user to ICMP echo sockets.
# The capability goes only to a prober that loads no library from a folder
# of whoever starts it and that no one but root or the building user can
# change or replace: scripts/prober-grant-check.sh, the same rule as the
# package's post-install step.
. scripts/prober-grant-check.sh

grant_raw_sockets() {
  local helper=$1 setcap getcap why
  setcap=$(PATH=$PATH:/usr/sbin:/sbin command -v setcap || true)
  getcap=$(PATH=$PATH:/usr/sbin:/sbin command -v getcap || true)
  helper=$(readlink -f -- "$helper")
  local byHand="as root, run: setcap cap_net_raw+ep $helper"

  if ! why=$(zdr_prober_refusal "$helper" "$(id -u)"); then
    warn "the prober does not get the right to open raw sockets: $why Ping and TraceRoute will end with \"Access denied.\" unless the system admits you to ICMP echo sockets."
    if [[ -n $getcap ]] && "$getcap" "$helper" 2>/dev/null | grep -q 'cap_net_raw'; then
      if [[ $(id -u) -eq 0 && -n $setcap ]] && "$setcap" -r "$helper"; then
        warn "took the capability it held off $helper"
      else
        warn "$helper still holds the capability; as root, run: setcap -r $helper"
      fi
    fi
    return 0
  fi

  if [[ -n $getcap ]] && "$getcap" "$helper" 2>/dev/null | grep -q 'cap_net_raw=ep'; then
    :
  elif [[ -z $setcap ]]; then
    warn "setcap was not found (Debian package libcap2-bin), so the program cannot open raw sockets; install it, then $byHand"
    return 0
  elif [[ $(id -u) -eq 0 ]]; then
    if ! "$setcap" cap_net_raw+ep "$helper"; then
      warn "could not give the helper the right to open raw sockets (the build folder needs a file system with extended attributes)"
      return 0
    fi
  elif command -v sudo >/dev/null; then
    echo "Giving the raw-socket helper the right to open raw sockets (sudo setcap cap_net_raw+ep $helper)"
    if ! sudo -- "$setcap" cap_net_raw+ep "$helper"; then
      warn "could not give the helper the right to open raw sockets; Ping and TraceRoute will end with \"Access denied.\" To fix it, $byHand"
      return 0
    fi
  else
    warn "sudo is not available, so the helper cannot be given the right to open raw sockets; Ping and TraceRoute will end with \"Access denied.\" To fix it, $byHand"
    return 0
  fi

  # The kernel ignores file capabilities on a file system mounted nosuid.
  if command -v findmnt >/dev/null &&
    findmnt --noheadings --output OPTIONS --target "$helper" | grep -Eq '(^|,)nosuid(,|$)'; then
    warn "the build folder lies on a file system mounted nosuid, where the helper's raw-socket capability has no effect; build the project elsewhere"
  fi
}

grant_raw_sockets "$HELPER"
exec "$PROGRAM" "$@"
