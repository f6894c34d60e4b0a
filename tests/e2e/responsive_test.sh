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

source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"
zdr_require_root
zdr_require_tools Xvfb openbox xdotool xclip xprop ip nft
zdr_begin zdrresp program.log openbox.log xvfb.log

# Milliseconds printed by the probe as "<key>=<ms>" must not pass a limit.
within() {
  local key=$1 limit=$2 line=$3 value
  value=$(sed -nE "s/.*$key=([0-9.]+).*/\\1/p" <<<"$line")
  [[ -n $value ]] || fail "no $key in the probe's output: $line"
  awk -v v="$value" -v l="$limit" 'BEGIN { exit !(v <= l) }' || fail "$key $value ms, over $limit ms"
  echo "PASS: $key $value ms (limit $limit ms)"
}

# --- The namespace: loopback only; echoes to 127.0.0.2 are dropped.
zdr_loopback_namespace
ip netns exec "$NS" nft -f - <<'NFT' || fail "cannot set up the filter in the namespace"
table ip zdrresp {
  chain input {
    type filter hook input priority 0; policy accept;
    ip daddr 127.0.0.2 icmp type echo-request drop
  }
}
NFT

# --- The display and the window manager.
zdr_private_home
zdr_x11_display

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
