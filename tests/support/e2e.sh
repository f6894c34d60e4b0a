# The prelude the whole-program scripts share, sourced by them (bash):
# root or a skip, the tools they need, a scratch folder, a network namespace
# of the test's own with only loopback, its own hosts file and a resolver
# that asks nobody (so no packet leaves it), a private home, and a display;
# and the cleanup of all of it, also when the test is killed.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"
#   zdr_require_root "a raw socket and a network namespace"
#   zdr_require_tools Xvfb openbox ip
#   zdr_begin zdre2e program.log openbox.log xvfb.log
#       # WORK (scratch folder), NS (namespace name, not made yet), fail();
#       # the named logs in WORK are shown by fail(); the processes whose
#       # ids are in PROGRAM_PID, WM_PID, XVFB_PID, WESTON_PID (and any
#       # other name listed in ZDR_PID_VARIABLES) are ended at exit.
#   zdr_loopback_namespace     # makes NS: loopback up, hosts, resolver
#   zdr_private_home           # HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR in WORK
#   zdr_x11_display [WxH]      # Xvfb (1280x1024 unless given) and openbox;
#                              # exports DISPLAY
#
# ZDR_FAIL_TAIL=<n> makes fail() show only the last n lines of each log.

ZDR_PID_VARIABLES="PROGRAM_PID WM_PID XVFB_PID WESTON_PID"
PROGRAM_PID="" WM_PID="" XVFB_PID="" WESTON_PID=""

# Skips (status 77) unless root, saying what needs it.
zdr_require_root() {
  if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: needs root (${1:-a raw socket and a network namespace})"
    exit 77
  fi
}

# Fails unless every tool is installed.
zdr_require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; scripts/install-deps.sh installs it"; exit 1; }
  done
}

# Ends a process: politely, then after two seconds for good.
zdr_end_process() {
  local pid=$1
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
}

zdr_cleanup() {
  local name
  for name in $ZDR_PID_VARIABLES; do zdr_end_process "${!name:-}"; done
  ip netns del "$NS" 2>/dev/null || true
  rm -rf "/etc/netns/$NS" "$WORK"
}

fail() {
  local f
  echo "FAIL: $*"
  for f in "${ZDR_FAIL_LOGS[@]}"; do
    [[ -s $WORK/$f ]] || continue
    echo "--- $f"
    if [[ -n ${ZDR_FAIL_TAIL:-} ]]; then tail -n "$ZDR_FAIL_TAIL" "$WORK/$f"; else cat "$WORK/$f"; fi
  done
  exit 1
}

# zdr_begin <prefix> <log>...: the scratch folder and the namespace's name,
# "<prefix>-<pid>", after removing the namespaces of earlier runs of the same
# test that were killed outright.
zdr_begin() {
  local prefix=$1 old
  shift
  ZDR_FAIL_LOGS=("$@")
  WORK=$(mktemp -d "/tmp/$prefix.XXXXXX")
  NS="$prefix-$$"
  trap zdr_cleanup EXIT
  trap 'exit 143' TERM INT HUP
  for old in $(ip netns list | awk -v p="^$prefix-[0-9]+" '$1 ~ p { print $1 }'); do
    if ! kill -0 "${old#"$prefix"-}" 2>/dev/null; then
      ip netns del "$old" 2>/dev/null || true
      rm -rf "/etc/netns/$old"
    fi
  done
}

zdr_loopback_namespace() {
  ip netns add "$NS"
  ip -n "$NS" link set lo up
  mkdir -p "/etc/netns/$NS"
  printf '127.0.0.1\tlocalhost\n' >"/etc/netns/$NS/hosts"
  printf 'nameserver 127.0.0.1\n' >"/etc/netns/$NS/resolv.conf"
}

zdr_private_home() {
  mkdir -p "$WORK/home" "$WORK/runtime"
  chmod 700 "$WORK/runtime"
  export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/runtime"
}

# An X server on a display number it picks itself, and openbox on it,
# ready once it has announced itself on the root window.
zdr_x11_display() {
  # Seen once in a full parallel run: openbox could not open a display that
  # Xvfb had just announced. A second display and window manager, started
  # afresh, costs a second and keeps such a hiccup from failing the test.
  local attempt
  for attempt in 1 2; do
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "${1:-1280x1024}x24" 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.1; done
    [[ -s $WORK/display ]] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    openbox >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 200); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$WM_PID" 2>/dev/null || break
      sleep 0.1
    done
    ((attempt == 2)) || { echo "note: openbox did not start on $DISPLAY, starting a new display"; cat "$WORK/openbox.log"; }
    zdr_end_process "$WM_PID"
    zdr_end_process "$XVFB_PID"
  done
  fail "openbox did not start"
}
