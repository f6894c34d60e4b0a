#!/usr/bin/env bash
# The built program with a real screen reader: Orca over the AT-SPI bus on
# a virtual X server (Xvfb) with a window manager (openbox), driven with key
# events. Orca's debug log, where it writes everything it speaks and every
# event it handles or drops, is the oracle:
#
#   1. Runs, each started from the keyboard: a ping of 127.0.0.1, a trace of
#      127.0.0.2, whose echo requests the namespace drops (every hop times
#      out: 100 reply lines), and a ping of a name that does not resolve.
#      Every line of the run log that is not blank is spoken, frame lines
#      included (their words, without the dashes or asterisks), in order,
#      though the focus is on Cancel and then back in the address box; and
#      Orca prunes no event during the run (in a flood it drops what does not
#      come from the focused object, which is what the spoken lines are). The
#      run log is copied through the clipboard to know its lines.
#   2. Tab reaches the run log; Ctrl+Home and Down read its second line.
#   3. Keys: a table of Alt chords, sent instantly (Alt released together
#      with the letter, as xdotool sends a chord) and with a person's
#      timing; each does its command, and the next key typed reaches the
#      address box.
#   4. Help: Tab reaches the help text, which is read, and Down reads its
#      next line; Escape closes the window.
#   5. About: its product name, version and copyright are read; Escape
#      closes it.
#
# Everything runs in a network namespace of the test's own with only
# loopback (its own hosts file, a resolver that asks nobody), so no echo
# leaves it. Skipped (77) when not root (the echo needs the right to raw
# sockets, the namespace root) or when the accessibility bus or Orca cannot
# start here, with the reason.
#
# Usage: screen_reader_test.sh <path of the zeruzodevororaz program>
set -euo pipefail

PROGRAM=${1:?usage: $0 <zeruzodevororaz program>}
TITLE="Zeruzo Devo Roraz Utility"
BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher

# --- Inside the namespace and the session bus (the script runs itself under
# dbus-run-session).
if [[ ${2:-} == --in-session ]]; then
  WORK=$3
  source "$(dirname "${BASH_SOURCE[0]}")/../support/orca-session.sh"
  session_fail() {
    echo "FAIL: $*"
    echo "--- what Orca spoke"
    spoken | tail -n 200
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

  # The lines of Orca's log so far.
  log_mark() { wc -l <"$WORK/orca.log"; }
  # The run log as the user copies it: a click into it, Ctrl+A, Ctrl+C, the
  # clipboard read back; then Shift+Tab three times (TraceRoute, Ping) back
  # to the address box.
  copy_run_log() {
    xdotool mousemove --window "$WINDOW" 400 300 click 1
    await_speech "Run log" 10 || session_fail "a click into the run log did not reach it"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.3
    timeout 10 xclip -o -selection clipboard >"$WORK/copied" 2>/dev/null || : >"$WORK/copied"
    xdotool key shift+Tab shift+Tab shift+Tab
    await_speech "Address" 10 || session_fail "Shift+Tab did not reach the address box"
  }
  # What the run log's line is heard as: its words without a frame of
  # dashes or asterisks; nothing for a blank line.
  spoken_form() { sed -E 's/^[-*[:space:]]+//; s/[-*[:space:]]+$//' <<<"$1"; }

  # Waits until Orca has worked through what it was sent (its log stands
  # still for half a second), at most ten seconds: a run starts as a person
  # would start it, after the typed address has been echoed.
  orca_settled() {
    local size=-1 now
    for _ in $(seq 20); do
      now=$(stat -c %s "$WORK/orca.log")
      ((now == size)) && return 0
      size=$now
      sleep 0.5
    done
  }

  LOG_LINES=0 # lines of the run log that earlier runs wrote
  # check_run <what> <keys that start the run> <end text>: the run started
  # from the address box, then every line it wrote spoken in order after
  # its start, and no event pruned by Orca until its end line was spoken.
  check_run() {
    local what=$1 keys=$2 end_text=$3 start=$SPOKEN mark checked=0 line text found at
    orca_settled
    mark=$(log_mark)
    # shellcheck disable=SC2086
    xdotool key $keys
    await_speech "$end_text" 240 || session_fail "$what: '$end_text' was not spoken"
    local pruned
    pruned=$(tail -n +$((mark + 1)) "$WORK/orca.log" | head -n $(($(log_mark) - mark)) | tr -d '\r' |
      grep -ac "Pruning event queue" || true)
    ((pruned == 0)) || session_fail "$what: Orca pruned its event queue $pruned time(s) during the run"
    local end_spoken=$SPOKEN
    copy_run_log
    at=$start
    while IFS= read -r line; do
      text=$(spoken_form "$line")
      [[ -n $text ]] || continue
      found=$(spoken | sed -n "$((at + 1)),${end_spoken}p" | grep -naF -- "$text" | head -n1 | cut -d: -f1 || true)
      [[ -n $found ]] || session_fail "$what: not spoken in order during the run: '$text'"
      at=$((at + found))
      checked=$((checked + 1))
    done < <(tail -n +$((LOG_LINES + 1)) "$WORK/copied")
    LOG_LINES=$(wc -l <"$WORK/copied")
    echo "PASS: $what: all $checked lines spoken in order, no event pruned"
  }

  # 1. The runs, from the keyboard.
  xdotool type --delay 40 "127.0.0.1"
  check_run "ping of 127.0.0.1" Return "End of Ping for 127.0.0.1"
  grep -q "^Reply #4: " "$WORK/copied" || session_fail "the run log copied from the keyboard has no fourth reply: $(cat "$WORK/copied")"

  xdotool key ctrl+a
  xdotool type --delay 40 "127.0.0.2"
  # From the address box to TraceRoute, pressed with the space bar.
  check_run "trace of 127.0.0.2, every hop silent" "Tab Tab space" "End of Trace Route for 127.0.0.2"
  grep -q "^Reply #100: .*(No Response)$" "$WORK/copied" || session_fail "the trace has no 100th hop: $(tail -n 5 "$WORK/copied")"
  xdotool key ctrl+a
  xdotool type --delay 40 "no.such.host.invalid"
  check_run "ping of a name that does not resolve" Return "Ping Ended Due to Errors"

  # 2. The run log, line by line.
  xdotool mousemove --window "$WINDOW" 400 300 click 1
  await_speech "Run log" 10 || session_fail "a click did not reach the run log"
  second=$(sed -n 2p "$WORK/copied")
  xdotool key ctrl+Home
  # Down only once Orca has presented the caret's move: a slow Orca would
  # otherwise find the caret already on the second line.
  orca_settled
  xdotool key Down
  await_speech "$second" 10 || session_fail "Down in the run log did not read its second line"
  echo "PASS: the run log reads line by line from the keyboard"
  xdotool key shift+Tab shift+Tab shift+Tab
  await_speech "Address" 10 || session_fail "Shift+Tab did not reach the address box"

  # 3. Keys: chord, timing, what it does. After it, a key typed lands in
  # the address box: the focus is not left in the menu bar.
  xdotool key ctrl+a
  xdotool type --delay 40 "127.0.0.1"
  KEYS=(
    "alt+p instant ping"
    "alt+p person ping"
    "alt+h instant help-menu"
    "alt+h person help-menu"
  )
  for row in "${KEYS[@]}"; do
    read -r chord timing effect <<<"$row"
    orca_settled
    mark=$(log_mark)
    if [[ $timing == instant ]]; then
      xdotool key "$chord"
    else
      xdotool keydown "${chord%%+*}"
      sleep 0.3
      xdotool key "${chord#*+}"
      sleep 0.3
      xdotool keyup "${chord%%+*}"
    fi
    case $effect in
      ping)
        await_speech "End of Ping for 127.0.0.1" 60 || session_fail "$row: no ping"
        pruned=$(tail -n +$((mark + 1)) "$WORK/orca.log" | tr -d '\r' | grep -ac "Pruning event queue" || true)
        ((pruned == 0)) || session_fail "$row: Orca pruned its event queue $pruned time(s) during the ping"
        ;;
      help-menu)
        await_speech "Information and Legal Stuff" 10 || session_fail "$row: the Help menu was not announced"
        xdotool key Escape
        sleep 0.5
        # The menu closed, the menu bar may keep its highlight: a second
        # Escape leaves it, and does nothing in the idle window.
        xdotool key Escape
        ;;
    esac
    sleep 0.5
    xdotool key End
    xdotool type --delay 40 "9"
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    typed=$(timeout 10 xclip -o -selection clipboard 2>/dev/null || true)
    [[ $typed == "127.0.0.19" ]] || session_fail "$row: the key typed after it did not reach the address box (it holds '$typed')"
    xdotool type --delay 40 "127.0.0.1"
    echo "PASS: keys: $row"
  done

  # 4. Help: Information and Legal Stuff is the Help menu's first item.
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

  # 5. About, by its letter in the Help menu. The main window takes a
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
zdr_require_root "the echo requests need the right to raw sockets, the namespace root"
zdr_require_tools Xvfb openbox xdotool xclip xprop dbus-run-session dbus-send script pgrep orca ip nft "$BUS_LAUNCHER"
zdr_begin zdrorca xvfb.log openbox.log
# The namespace: loopback only; 127.0.0.2 drops every echo request, so a
# trace to it gets no answer from any hop.
zdr_loopback_namespace
ip netns exec "$NS" nft -f - <<'NFT' || fail "cannot set up the filter in the namespace"
table ip zdrorca {
  chain input {
    type filter hook input priority 0; policy accept;
    ip daddr 127.0.0.2 icmp type echo-request drop
  }
}
NFT
# Orca keeps its settings under the home folder: a fresh one gives its
# defaults.
zdr_private_home
export XDG_DATA_HOME="$WORK/home/.local/share"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM
zdr_x11_display

set +e
# The X server is reached through its socket file, which the namespace does
# not hide; the session bus and the accessibility bus are made inside it.
ip netns exec "$NS" dbus-run-session -- bash "$0" "$PROGRAM" --in-session "$WORK" 2>"$WORK/session.err"
status=$?
set -e
if ((status != 0 && status != 77)); then
  echo "--- program"
  grep -v keyEventError "$WORK/program.log" 2>/dev/null || true
  tail -n 20 "$WORK/session.err" || true
fi
exit $status
