#!/usr/bin/env bash
# The built program with a real screen reader: Orca over the AT-SPI bus on
# a virtual X server (Xvfb) with a window manager (openbox), driven with key
# events. Orca's debug log, where it writes everything it speaks, is the
# oracle:
#
#   1. Ping 127.0.0.1 from the keyboard: every line of the run log that is
#      not a blank or a frame alone (the reply lines and the statistics) is
#      spoken, though the focus is on Cancel and then back in the address
#      box. The run log is copied through the clipboard to know its lines.
#   2. Tab reaches the run log; Ctrl+Home and Down read its second line.
#   3. Help: Tab reaches the help text, which is read, and Down reads its
#      next line; Escape closes the window.
#   4. About: its product name, version and copyright are read; Escape
#      closes it.
#
# Pings go to 127.0.0.1 only. Skipped (77) when not root (the echo needs
# the right to raw sockets) or when the accessibility bus or Orca cannot
# start here, with the reason.
#
# Usage: screen_reader_test.sh <path of the zeruzodevororaz program>
set -euo pipefail

PROGRAM=${1:?usage: $0 <zeruzodevororaz program>}
TITLE="Zeruzo Devo Roraz Utility"
BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher

# --- Inside the session bus (the script runs itself under dbus-run-session).
if [[ ${2:-} == --in-session ]]; then
  WORK=$3
  PIDS=()
  cleanup_session() {
    for pid in "${PIDS[@]}"; do
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    done
  }
  trap cleanup_session EXIT

  "$BUS_LAUNCHER" --launch-immediately >"$WORK/bus.log" 2>&1 &
  PIDS+=($!)
  # The accessibility bus is up once its launcher owns its name.
  bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
  }
  for _ in $(seq 100); do bus_up && break; sleep 0.1; done
  if ! bus_up; then
    echo "SKIP: the accessibility bus did not start here"
    cat "$WORK/bus.log"
    exit 77
  fi
  # Orca runs once per user: one left over from an earlier run is given
  # a moment to end; the user's own is left alone.
  for _ in $(seq 100); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.1; done
  if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: another Orca of this user is running"
    exit 77
  fi
  # Orca writes its debug log through a buffer unless the file is a
  # terminal: on a pseudo-terminal of script's, each line lands in the log
  # as it is written.
  script -qfc "orca --debug-file=/dev/tty" "$WORK/orca.log" >/dev/null 2>&1 </dev/null &
  ORCA_PID=$!
  for _ in $(seq 50); do
    ORCA_CHILD=$(pgrep -P "$ORCA_PID" | head -n1 || true)
    [[ -n $ORCA_CHILD ]] && break
    sleep 0.1
  done
  PIDS+=(${ORCA_CHILD:-} "$ORCA_PID")

  SPOKEN=0 # how many spoken lines of the log the checks have passed
  spoken() { tr -d '\r' <"$WORK/orca.log" 2>/dev/null | grep -a "SPEECH OUTPUT: '" | sed -E "s/^[^']*SPEECH OUTPUT: '//" || true; }
  # Waits until Orca, after what has been checked so far, speaks a line
  # holding the text; the checks go on from that line.
  await_speech() {
    local text=$1 seconds=${2:-15} found
    for _ in $(seq $((seconds * 10))); do
      found=$(spoken | tail -n +$((SPOKEN + 1)) | grep -naF -- "$text" | head -n1 | cut -d: -f1 || true)
      if [[ -n $found ]]; then
        SPOKEN=$((SPOKEN + found))
        return 0
      fi
      kill -0 "$ORCA_PID" 2>/dev/null || return 1
      sleep 0.1
    done
    return 1
  }
  session_fail() {
    echo "FAIL: $*"
    echo "--- what Orca spoke"
    spoken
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

  # 1. The ping, from the keyboard.
  xdotool type --delay 40 "127.0.0.1"
  xdotool key Return
  START=$SPOKEN
  await_speech "End of Ping for 127.0.0.1" 60 || session_fail "the end of the ping was not spoken"
  # 2. Tab to the run log (Ping, TraceRoute, run log), then its whole text
  # through the clipboard.
  xdotool key Tab Tab Tab
  await_speech "Run log" 10 || session_fail "Tab did not reach the run log"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  timeout 10 xclip -o -selection clipboard >"$WORK/copied" 2>/dev/null || : >"$WORK/copied"
  grep -q "^Reply #4: " "$WORK/copied" || session_fail "the run log copied from the keyboard has no fourth reply: $(cat "$WORK/copied")"
  read_lines=0
  while IFS= read -r line; do
    case $line in "" | -*-) continue ;; esac
    spoken | tail -n +$((START + 1)) | head -n $((SPOKEN - START)) | grep -qF -- "$line" ||
      session_fail "not spoken during the run: '$line'"
    read_lines=$((read_lines + 1))
  done <"$WORK/copied"
  ((read_lines == 6)) || session_fail "$read_lines lines checked, expected the 4 replies and 2 lines of statistics"
  echo "PASS: the 4 reply lines and the statistics were spoken as they were written"

  second=$(sed -n 2p "$WORK/copied")
  xdotool key ctrl+Home
  sleep 0.5
  xdotool key Down
  await_speech "$second" 10 || session_fail "Down in the run log did not read its second line"
  echo "PASS: the run log reads line by line from the keyboard"

  # 3. Help: Information and Legal Stuff is the Help menu's first item.
  sleep 1
  xdotool key alt+h
  await_speech "Information and Legal Stuff" 10 || session_fail "the Help menu was not announced"
  xdotool key Return
  await_speech "Zeruzo Devo Roraz Help" 10 || session_fail "the help window was not announced"
  await_speech "Close push button" 10 || session_fail "Close was not announced"
  xdotool key Tab
  await_speech "Help text" 10 || session_fail "Tab did not reach the help text"
  await_speech "ZERUZODEVORORAZ - A visual Ping and Visual TraceRoute utility" 10 ||
    session_fail "the help text's first line was not read"
  xdotool key Down
  await_speech "(https://zeruzodevororaz.org/)." 10 || session_fail "Down did not read the help text's next line"
  xdotool key Escape
  await_speech "$TITLE frame" 10 || session_fail "Escape did not close the help window"
  echo "PASS: Tab reaches the help text, which is read line by line; Escape closes it"

  # 4. About, by its letter in the Help menu. The main window takes a
  # moment to get the focus back.
  sleep 1
  xdotool key alt+h
  sleep 0.5
  xdotool key a
  await_speech "About dialog" 10 || session_fail "the About window was not announced as a dialog"
  about=$(spoken | sed -n "${SPOKEN}p")
  for text in "Zeruzo Devo Roraz" "version: 1.0" "Copyright (C) 2026 Zeruzo Devo Roraz Project"; do
    [[ $about == *"$text"* ]] || session_fail "About did not read '$text': $about"
  done
  await_speech "OK push button" 10 || session_fail "OK was not announced"
  xdotool key Escape
  await_speech "$TITLE frame" 10 || session_fail "Escape did not close the About window"
  echo "PASS: About reads its name, version and copyright; Escape closes it. Orca said: $about"
  exit 0
fi

# --- Outside: the display, then the session bus.
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"
zdr_require_root "the echo requests need the right to raw sockets"
zdr_require_tools Xvfb openbox xdotool xclip xprop dbus-run-session dbus-send script pgrep orca "$BUS_LAUNCHER"
zdr_begin zdrorca xvfb.log openbox.log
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
