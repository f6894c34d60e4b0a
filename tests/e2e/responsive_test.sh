#!/usr/bin/env bash
# The window keeps answering while a run waits, on a real X display (Xvfb
# with openbox) with real input. The program pings 127.0.0.2, whose echo
# requests its network namespace drops, so every echo waits five seconds.
# The test's own X client (zdr_x11_probe) measures, without sleeping:
#   - Enter to the first run-log line on screen: at most 100 ms;
#   - _NET_WM_PING sent back to back for six seconds, across a whole wait
#     and the pass between two echoes: every answer within 250 ms;
#   - a close (WM_DELETE_WINDOW, as the window manager sends it) to the
#     shutting-down lines on screen: at most 250 ms.
# The copied run log then shows the shutting-down lines, and the program
# ends by itself with status 0 once its run is over.
#
# Usage: responsive_test.sh <zeruzodevororaz program> <zdr_x11_probe>
# Exit status 77 (skipped) when not root.
set -euo pipefail

PROGRAM=${1:?usage: $0 <zeruzodevororaz program> <zdr_x11_probe>}
PROBE=${2:?usage: $0 <zeruzodevororaz program> <zdr_x11_probe>}
TITLE="Zeruzo Devo Roraz Utility"
FIRST_LINE_LIMIT_MS=100
PING_LIMIT_MS=250
CLOSE_LIMIT_MS=250

if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: needs root (a raw socket and a network namespace)"
  exit 77
fi
for tool in Xvfb openbox xdotool xclip xprop ip nft; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; scripts/install-deps.sh installs it"; exit 1; }
done

WORK=$(mktemp -d /tmp/zdrresp.XXXXXX)
NS="zdrresp-$$"
XVFB_PID=""
WM_PID=""
PROGRAM_PID=""

cleanup() {
  for pid in "$PROGRAM_PID" "$WM_PID" "$XVFB_PID"; do
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
  done
  ip netns del "$NS" 2>/dev/null || true
  rm -rf "/etc/netns/$NS" "$WORK"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

for old in $(ip netns list | awk '/^zdrresp-[0-9]+/ { print $1 }'); do
  if ! kill -0 "${old#zdrresp-}" 2>/dev/null; then
    ip netns del "$old" 2>/dev/null || true
    rm -rf "/etc/netns/$old"
  fi
done

fail() {
  echo "FAIL: $*"
  for f in program.log openbox.log xvfb.log; do
    [[ -s $WORK/$f ]] && { echo "--- $f"; cat "$WORK/$f"; }
  done
  exit 1
}

# Milliseconds printed by the probe as "<key>=<ms>" must not pass a limit.
within() {
  local key=$1 limit=$2 line=$3 value
  value=$(sed -nE "s/.*$key=([0-9.]+).*/\\1/p" <<<"$line")
  [[ -n $value ]] || fail "no $key in the probe's output: $line"
  awk -v v="$value" -v l="$limit" 'BEGIN { exit !(v <= l) }' || fail "$key $value ms, over $limit ms"
  echo "PASS: $key $value ms (limit $limit ms)"
}

# --- The namespace: loopback only; echoes to 127.0.0.2 are dropped.
ip netns add "$NS"
ip -n "$NS" link set lo up
mkdir -p "/etc/netns/$NS"
printf '127.0.0.1\tlocalhost\n' >"/etc/netns/$NS/hosts"
printf 'nameserver 127.0.0.1\n' >"/etc/netns/$NS/resolv.conf"
ip netns exec "$NS" nft -f - <<'NFT' || fail "cannot set up the filter in the namespace"
table ip zdrresp {
  chain input {
    type filter hook input priority 0; policy accept;
    ip daddr 127.0.0.2 icmp type echo-request drop
  }
}
NFT

# --- The display and the window manager.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.1; done
[[ -s $WORK/display ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$WORK/display")"
mkdir -p "$WORK/home" "$WORK/runtime"
chmod 700 "$WORK/runtime"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/runtime"
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start"

ip netns exec "$NS" env QT_QPA_PLATFORM=xcb "$PROGRAM" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
WINDOW=$(timeout 30 xdotool search --sync --name "^$TITLE\$" | head -n1) || fail "the main window did not appear"
timeout 20 xdotool windowactivate --sync "$WINDOW" || fail "the main window could not be activated"

# --- The run: the address typed, Enter pressed by the probe's command.
xdotool type --delay 30 "127.0.0.2"
out=$("$PROBE" first-line "$WINDOW" xdotool key Return) || fail "first line: $out"
within first_line_ms "$FIRST_LINE_LIMIT_MS" "$out"

out=$("$PROBE" ping "$WINDOW" 6) || fail "liveness pings: $out"
within max_ms "$PING_LIMIT_MS" "$out"
echo "  ($out)"

out=$("$PROBE" close "$WINDOW") || fail "close: $out"
within close_ms "$CLOSE_LIMIT_MS" "$out"

# What the close wrote, read back as the user would copy it. The copy is
# user input: it is served between two echoes, up to five seconds later.
SHUTDOWN="*** Please Wait...Shutting Down ***"
found=""
for _ in $(seq 12); do
  xdotool mousemove --window "$WINDOW" 400 300 click 1
  xdotool key --clearmodifiers ctrl+a ctrl+c
  # One line end more: the close's last line is an empty one.
  { timeout 8 xclip -o -selection clipboard 2>/dev/null || true; echo; } >"$WORK/copied"
  if grep -qxF -- "$SHUTDOWN" "$WORK/copied"; then
    found=1
    break
  fi
  sleep 0.5
done
[[ -n $found ]] || { cat "$WORK/copied"; fail "no shutting-down lines in the copied run log"; }
grep -B3 -A1 -xF -- "$SHUTDOWN" "$WORK/copied" | head -n 5 >"$WORK/around"
printf '%s\n' "" "" "$SHUTDOWN" "" | diff -u - <(tail -n 4 "$WORK/around") ||
  fail "the close did not write its four lines"
echo "PASS: the close's four lines are in the run log"

# The run finishes its four echoes, then the program ends by itself.
status=""
for _ in $(seq 400); do
  if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
    set +e
    wait "$PROGRAM_PID"
    status=$?
    set -e
    break
  fi
  sleep 0.1
done
[[ -n $status ]] || fail "the program did not end after the run"
PROGRAM_PID=""
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "PASS: the program ended with status 0 after its run"
