#!/usr/bin/env bash
# Contrast measured from screenshots (the contrast test program) of the
# three windows on a real X screen (Xvfb) with a window manager (openbox),
# on a light and on a dark theme: GTK's Adwaita and Adwaita:dark through
# Qt's GTK platform theme, as a GNOME desktop would hand them to the
# program.
#
# Usage: contrast_test.sh <contrast test program>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"

TEST=${1:?usage: $0 <contrast test program>}
zdr_require_tools Xvfb openbox xprop
if ! ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so >/dev/null 2>&1; then
  echo "FAIL: Qt's GTK platform theme is missing; scripts/install-deps.sh installs qt6-gtk-platformtheme"
  exit 1
fi
zdr_begin zdrcontrast xvfb.log openbox.log
zdr_private_home
zdr_x11_display
unset WAYLAND_DISPLAY

status=0
for theme in Adwaita Adwaita:dark; do
  echo "--- $theme"
  QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$theme "$TEST" || status=1
done
exit $status
