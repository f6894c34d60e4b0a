#!/usr/bin/env bash
# The main window on a 1920x1080 X screen (Xvfb) with a window manager
# (openbox), at scale 2, where the available area (960x540) is smaller than
# the window, and at scale 1, where it is not: the screen-fit test program
# checks that every control lies on the screen, and that at scale 1 nothing
# changed.
#
# Usage: screen_fit_test.sh <screen-fit test program>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"

TEST=${1:?usage: $0 <screen-fit test program>}
zdr_require_tools Xvfb openbox xprop
zdr_begin zdrfit xvfb.log openbox.log
zdr_private_home
zdr_x11_display 1920x1080
unset WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

status=0
for scale in 2 1; do
  echo "--- 1920x1080 at scale $scale"
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$TEST" || status=1
done
exit $status
