#!/usr/bin/env bash
# The chart window with a real screen reader: Orca over the AT-SPI bus on a
# virtual X server (Xvfb) with a window manager (openbox), driven with key
# events; Orca's debug log, where it writes everything it speaks, is the
# oracle. A trace to 127.0.0.1 from the keyboard, then View > Round-Trip
# Chart (Alt+V, C): the window is announced, the chart as a table, Tab
# reaches the reading, which is read, and Escape closes the window.
#
# Echoes go to 127.0.0.1 only. Skipped (77) when not root (the echo needs
# the right to raw sockets) or when the accessibility bus or Orca cannot
# start here, with the reason.
#
# Usage: chart_reader_test.sh <path of the zeruzodevororaz program>
set -euo pipefail

PROGRAM=${1:?usage: $0 <zeruzodevororaz program>}
TITLE="Zeruzo Devo Roraz Utility"
BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher

# --- Inside the session bus (the script runs itself under dbus-run-session).
if [[ ${2:-} == --in-session ]]; then
  WORK=$3
  source "$(dirname "${BASH_SOURCE[0]}")/../support/orca-session.sh"
  session_fail() {
    echo "FAIL: $*"
    echo "--- what Orca spoke"
    spoken
    echo "--- the end of Orca's log"
    tr -d '\r' <"$WORK/orca.log" | grep -v "^ " | tail -n 150
    exit 1
  }

  if ! await_speech "Screen reader on" 20; then
    echo "SKIP: Orca did not start on the accessibility bus here"
    tail -n 5 "$WORK/orca.log" "$WORK/bus.log" 2>/dev/null || true
    exit 77
  fi

  env QT_QPA_PLATFORM=xcb "$PROGRAM" >"$WORK/program.log" 2>&1 &
  PIDS+=($!)
  WINDOW=$(timeout 30 xdotool search --sync --name "^$TITLE\$" | head -n1) || session_fail "the main window did not appear"
  for _ in $(seq 20); do
    timeout 5 xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 && break
    sleep 0.5
  done
  await_speech "$TITLE frame" 30 || session_fail "Orca did not announce the main window"
  await_speech "Address" 10 || session_fail "the address box was not announced"

  # The trace, from the keyboard: 127.0.0.1 answers at hop 1.
  xdotool type --delay 40 "127.0.0.1"
  # The run's own announcements are not what this test is about, and a busy
  # machine may have Orca prune them: the trace on loopback is over within
  # moments, and the reading below says whether it ran.
  xdotool key alt+t
  sleep 5
  # On a loaded machine the menu was seen to close again at once, before
  # Orca spoke it or before C reached it (the run's last announcements
  # still on their way): the menu is opened again then.
  shown=0
  for _ in 1 2 3; do
    # Alt held a moment around V: pressed and released at once, Orca's
    # keyboard listener was seen to let the menu close again.
    xdotool keydown alt
    sleep 0.3
    xdotool key v
    sleep 0.3
    xdotool keyup alt
    if await_speech "Round-Trip Chart" 15; then
      xdotool key c
      if await_speech "Zeruzo Devo Roraz Chart frame" 15; then
        shown=1
        break
      fi
    fi
    xdotool key Escape
    sleep 2
  done
  ((shown)) || session_fail "the chart window was not announced"
  await_speech "Round-trip times" 30 || session_fail "the chart was not announced"
  xdotool key Tab
  await_speech "The destination 127.0.0.1 answered at hop 1, after" 30 || session_fail "Tab did not read the reading"
  xdotool key Escape
  await_speech "$TITLE frame" 30 || session_fail "Escape did not close the chart window"
  echo "PASS: the chart window is announced, Tab reads its reading, Escape closes it"
  exit 0
fi

# --- Outside: the display, then the session bus.
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"
zdr_require_root "the echo requests need the right to raw sockets"
zdr_require_tools Xvfb openbox xdotool xclip xprop dbus-run-session dbus-send script pgrep orca "$BUS_LAUNCHER"
zdr_begin zdrchartorca xvfb.log openbox.log
# Orca keeps its settings under the home folder: a fresh one gives its
# defaults.
zdr_private_home
export XDG_DATA_HOME="$WORK/home/.local/share"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM
zdr_x11_display

set +e
dbus-run-session -- bash "$0" "$PROGRAM" --in-session "$WORK" 2>"$WORK/session.err"
status=$?
set -e
if ((status != 0 && status != 77)); then
  echo "--- program"
  grep -v keyEventError "$WORK/program.log" 2>/dev/null || true
  tail -n 20 "$WORK/session.err" || true
fi
exit $status
