#!/usr/bin/env bash
# The built program on a real X display, used as a person would: a virtual
# X server (Xvfb) with a window manager (openbox), the address typed with
# key events, Enter pressed, the run log selected and copied with the
# keyboard and read back from the clipboard.
#
#   1. Ping 127.0.0.1: the copied run log is the whole expected log, round-
#      trip times masked.
#   2. Ping 127.0.0.2, whose echo requests the namespace drops on arrival,
#      so that every echo waits the full five seconds, and close the window
#      with Alt+F4 one second into the run, during the first echo's wait.
#      The window serves the close during the wait: a copy taken after the
#      close shows the shutting-down lines right below the first line, before
#      any reply line, and no end line: the run goes on. The program then ends
#      by itself with status 0, after the remaining echoes went out (the
#      namespace's ICMP counters show all eight echo requests of the two
#      runs). The lines the run writes after its last echo cannot be read
#      here, since the program quits right after them; the window tests on
#      the offscreen platform compare those closing lines exactly.
#
# The program runs in a network namespace of its own with only loopback,
# its own hosts file (a fixed name for 127.0.0.1) and a resolver that asks
# nobody, so no packet leaves the namespace. The silent address is made
# with a filter rule rather than by ignoring echoes: on loopback the echo
# client also receives its own echo request, which it takes for the answer. It reaches the X server through
# the server's socket file, which a network namespace does not hide.
#
# Usage: real_display_test.sh <path of the zeruzodevororaz program>
# Exit status 77 (skipped) when not root.
set -euo pipefail

PROGRAM=${1:?usage: $0 <zeruzodevororaz program>}
TITLE="Zeruzo Devo Roraz Utility"

source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"
zdr_require_root
zdr_require_tools Xvfb openbox xdotool xclip xprop ip nft
zdr_begin zdre2e program.log openbox.log xvfb.log

# --- The namespace: loopback only, its own hosts file and resolver.
zdr_loopback_namespace
in_ns() { ip netns exec "$NS" "$@"; }
in_ns nft -f - <<'EOF' || fail "cannot set up the filter in the namespace"
table ip zdre2e {
  chain input {
    type filter hook input priority 0; policy accept;
    ip daddr 127.0.0.2 icmp type echo-request drop
  }
}
EOF

# ICMP counters of the namespace: "<echo requests sent> <echo replies sent>".
echo_counters() {
  in_ns cat /proc/net/snmp | awk '
    /^IcmpMsg:/ && !names { for (i = 2; i <= NF; i++) col[$i] = i; names = 1; next }
    /^IcmpMsg:/ { print ($(col["OutType8"]) + 0), ($(col["OutType0"]) + 0) }'
}

# --- The display and the window manager.
zdr_private_home
zdr_x11_display
echo "Display $DISPLAY, namespace $NS"

in_ns env QT_QPA_PLATFORM=xcb "$PROGRAM" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
WINDOW=$(timeout 30 xdotool search --sync --name "^$TITLE\$" | head -n1) || fail "the main window did not appear"
# Openbox manages the window once it has mapped it; activating it before
# that would be lost.
timeout 20 xdotool windowactivate --sync "$WINDOW" || fail "the main window could not be activated"

# The run log as the user copies it: a click into the run log, Ctrl+A,
# Ctrl+C, and the clipboard read back. A run processes window events only
# between two echoes, so the copy may take until the echo under way ends.
copy_run_log() {
  xdotool mousemove --window "$WINDOW" 400 300 click 1
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.2
  timeout 15 xclip -o -selection clipboard >"$WORK/copied" 2>/dev/null || : >"$WORK/copied"
  # One line end more makes every line of the run log a line of the file,
  # the closing blank one included.
  { cat "$WORK/copied"; echo; } | sed -E 's/= [0-9]+ms/= Nms/g' >"$WORK/masked"
}

# Copies until the copy holds the line, for at most `tries` copies.
copy_until() {
  local line=$1 tries=$2
  for _ in $(seq "$tries"); do
    copy_run_log
    grep -qxF -- "$line" "$WORK/masked" && return 0
    sleep 0.5
  done
  return 1
}

# The run log's lines, one line of the file each.
expected() { printf '%s\n' "$@" >"$WORK/expected"; }

# --- 1. Ping 127.0.0.1 from the keyboard.
xdotool type --delay 30 "127.0.0.1"
xdotool key Return
copy_until "---------- End of Ping for 127.0.0.1 ----------" 40 || {
  cat "$WORK/copied"
  fail "no end line in the copied run log"
}
REPLY="Bytes = 32  From = 127.0.0.1 (localhost)"
FIRST_RUN=(
  "---------- Beginning Ping for 127.0.0.1  ----------"
  "Reply #1: RTT = Nms  $REPLY"
  "Reply #2: RTT = Nms  $REPLY"
  "Reply #3: RTT = Nms  $REPLY"
  "Reply #4: RTT = Nms  $REPLY"
  ""
  "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)"
  "Approximate Round Trip Times (in milliseconds): Min = Nms, Max = Nms, Avg = Nms"
  "---------- End of Ping for 127.0.0.1 ----------"
  ""
)
expected "${FIRST_RUN[@]}"
diff -u "$WORK/expected" "$WORK/masked" || fail "the copied run log differs from the expected one"
echo "PASS: typed ping of 127.0.0.1, run log copied through the clipboard"
[[ $(echo_counters) == "4 4" ]] || fail "echo counters after the first ping: $(echo_counters), expected 4 4"

# --- 2. Close the window during a ping whose echoes all time out.
# Back to the address box by the tab order (run log, TraceRoute, Ping,
# address box); Ctrl+A there selects its text, which the typing replaces.
xdotool key --clearmodifiers shift+Tab shift+Tab shift+Tab ctrl+a
xdotool type --delay 30 "127.0.0.2"
xdotool key Return
sleep 1
xdotool key --clearmodifiers alt+F4

SHUTDOWN="*** Please Wait...Shutting Down ***"
copy_until "$SHUTDOWN" 10 || {
  cat "$WORK/copied"
  fail "no shutting-down lines after the close"
}
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended during the run"
# The reply lines written before the close came through, then the four
# lines of the close; the run has not ended.
before_close=$(awk -v s="$SHUTDOWN" '$0 == s { exit } /^Reply #.*0\.0\.0\.0 \(No Response\)$/ { n++ } END { print n + 0 }' \
  "$WORK/masked")
SECOND_RUN=("---------- Beginning Ping for 127.0.0.2  ----------")
for ((k = 1; k <= before_close; k++)); do
  SECOND_RUN+=("Reply #$k: RTT = Nms  Bytes = 32  From = 0.0.0.0 (No Response)")
done
SECOND_RUN+=("" "" "$SHUTDOWN" "")
expected "${FIRST_RUN[@]}" "${SECOND_RUN[@]}"
head -n "$(wc -l <"$WORK/expected")" "$WORK/masked" | diff -u "$WORK/expected" - ||
  fail "the copy after the close is not the run log with the shutting-down lines"
((before_close == 0)) || fail "$before_close reply lines before the shutting-down lines: the close waited for the echo"
if grep -qF -- "---------- End of Ping for 127.0.0.2 ----------" <(tail -n +$((${#FIRST_RUN[@]} + 1)) "$WORK/masked"); then
  fail "the second run had ended when the shutting-down lines were copied"
fi
echo "PASS: closed during the run after $before_close echo(es): shutting-down lines shown, window still open"

# The run goes on below the shutting-down lines: the third echo's line
# comes, and still no end line.
SILENT="Bytes = 32  From = 0.0.0.0 (No Response)"
copy_until "Reply #3: RTT = Nms  $SILENT" 12 || {
  cat "$WORK/copied"
  fail "the run did not go on after the close"
}
for ((k = before_close + 1; k <= 3; k++)); do
  SECOND_RUN+=("Reply #$k: RTT = Nms  $SILENT")
done
expected "${FIRST_RUN[@]}" "${SECOND_RUN[@]}"
head -n "$(wc -l <"$WORK/expected")" "$WORK/masked" | diff -u "$WORK/expected" - ||
  fail "the reply lines after the close are not those of the run going on"
cat "$WORK/copied"; echo
echo "PASS: the run went on below the shutting-down lines"

# The run finishes its echoes, then the program ends by itself: at most
# three more echoes of five seconds each, with a generous margin.
status=""
for _ in $(seq 600); do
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
[[ $(echo_counters) == "8 4" ]] ||
  fail "echo counters at the end: $(echo_counters), expected 8 4 (all four echoes of the closed run sent)"
if xdotool search --name "^$TITLE\$" >/dev/null 2>&1; then
  fail "the main window is still there"
fi
echo "PASS: the program ended with status 0 after all four echoes of the closed run"
