#!/usr/bin/env bash
# The program natively on Wayland, under a headless weston with its desktop
# shell:
#   1. the program started with QT_QPA_PLATFORM=wayland draws its main
#      window: a screenshot of the compositor shows the teal address panel
#      and the desktop-blue run-log panel;
#   2. a ping of 127.0.0.1 made by the window driver (the same window, driven
#      by the test since the compositor takes no input from outside) logs
#      four replies and its end line, and the driver ends with status 0.
# Both run in a network namespace of their own with only loopback. With
# ZDR_SCREENSHOT_DIR set, the screenshot is kept there as wayland.png.
#
# Usage: wayland_test.sh <zeruzodevororaz> <zdr_window_driver> <zdr_png_colour_count>
# Exit status 77 (skipped) when not root.
set -euo pipefail

PROGRAM=${1:?usage: $0 <program> <window driver> <colour counter>}
DRIVER=${2:?usage: $0 <program> <window driver> <colour counter>}
COUNT=${3:?usage: $0 <program> <window driver> <colour counter>}

source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"
zdr_require_root
zdr_require_tools weston weston-screenshooter ip
if ! find /usr/lib -path '*qt6/plugins/platforms/libqwayland-*.so' 2>/dev/null | grep -q .; then
  echo "FAIL: Qt's Wayland platform is missing; scripts/install-deps.sh installs qt6-wayland"
  exit 1
fi

ZDR_FAIL_TAIL=40
zdr_begin zdrwl program.log driver.log weston.log
SOCKET="$NS"
zdr_loopback_namespace

zdr_private_home
mkdir -p "$WORK/shots"
unset DISPLAY

# --debug lets weston-screenshooter take pictures; pixman renders without a GPU.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$SOCKET" \
  --idle-time=0 --shell=desktop-shell.so --debug >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
for _ in $(seq 100); do [[ -S $XDG_RUNTIME_DIR/$SOCKET ]] && break; sleep 0.1; done
[[ -S $XDG_RUNTIME_DIR/$SOCKET ]] || fail "weston did not start"
export WAYLAND_DISPLAY="$SOCKET"
echo "Wayland display $SOCKET, namespace $NS"

in_ns() { ip netns exec "$NS" env QT_QPA_PLATFORM=wayland "$@"; }

# --- 1. The program's window, drawn.
in_ns "$PROGRAM" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
shot=""
for _ in $(seq 60); do
  kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended on its own"
  rm -f "$WORK"/shots/*.png
  (cd "$WORK/shots" && timeout 10 weston-screenshooter) >/dev/null 2>&1 || true
  shot=$(find "$WORK/shots" -name '*.png' | head -n1)
  if [[ -n $shot ]]; then
    teal=$("$COUNT" "$shot" 0 128 128)
    blue=$("$COUNT" "$shot" 58 110 165)
    # The address panel is 800 x 105 and the run-log panel shows a band of
    # 800 x 60 around its buttons; most of each is plain colour.
    ((teal > 50000 && blue > 30000)) && break
  fi
  shot=""
  sleep 0.5
done
[[ -n $shot ]] || fail "no screenshot shows the main window (teal $teal, blue $blue pixels)"
echo "PASS: the main window is drawn natively on Wayland (teal $teal, blue $blue pixels)"
if [[ -n ${ZDR_SCREENSHOT_DIR:-} ]]; then
  mkdir -p "$ZDR_SCREENSHOT_DIR"
  cp "$shot" "$ZDR_SCREENSHOT_DIR/wayland.png"
fi
# Nothing outside the program can close its window on this compositor.
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=""

# --- 2. A run, made by the window driver, and its clean end.
# The headless compositor has no seat. Qt 6.4's Wayland text input then
# crashes on the driver's synthetic key events (there is no input device
# to ask); without an input method the line edit takes them directly.
set +e
in_ns QT_IM_MODULE=none timeout 60 "$DRIVER" btnPing 127.0.0.1 >"$WORK/driver.log" 2>&1
status=$?
set -e
[[ $status -eq 0 ]] || fail "the window driver ended with status $status"
for k in 1 2 3 4; do
  grep -qE "^log\|Reply #$k: RTT = [0-9]+ms  Bytes = 32  From = 127\.0\.0\.1 \(localhost\)$" "$WORK/driver.log" ||
    fail "no reply line $k"
done
grep -qxF "log|---------- End of Ping for 127.0.0.1 ----------" "$WORK/driver.log" || fail "no end line"
grep -qxF "after run 1: idle" "$WORK/driver.log" || fail "the window was not idle after the run"
echo "PASS: a ping of 127.0.0.1 on Wayland, four replies, ended with status 0"
