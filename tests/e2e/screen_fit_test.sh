#!/usr/bin/env bash
# The three windows (main, help, About) on X screens (Xvfb) with a window
# manager (openbox): a laptop's 1366x768 and a 1920x1080, each at scale 1,
# 1.5 and 2. Where the available area is smaller than a window (1366x768 at
# 1.5 and 2, 1920x1080 at 2) the screen-fit test program checks that the
# window shrinks into it; everywhere, that every window and control lies on
# the screen, and where a window fits, that nothing changed.
#
# Usage: screen_fit_test.sh <screen-fit test program>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"

TEST=${1:?usage: $0 <screen-fit test program>}
zdr_require_tools Xvfb openbox xprop
zdr_begin zdrfit xvfb.log openbox.log
zdr_private_home
unset WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

status=0
for screen in 1366x768 1920x1080; do
  zdr_x11_display "$screen"
  for scale in 1 1.5 2; do
    echo "--- $screen at scale $scale"
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$TEST" || status=1
  done
  zdr_end_process "$WM_PID"
  zdr_end_process "$XVFB_PID"
  WM_PID="" XVFB_PID=""
done
exit $status
