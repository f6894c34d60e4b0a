#!/usr/bin/env bash
# Contrast measured from screenshots (ContrastTest) of the three windows on
# a real X screen (Xvfb) with a window manager (openbox), on a light and on
# a dark theme: GTK's Adwaita and Adwaita:dark through Qt's GTK platform
# theme, as a GNOME desktop would hand them to the program.
#
# Usage: contrast_test.sh <ContrastTest program>
set -euo pipefail

TEST=${1:?usage: $0 <ContrastTest program>}
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is missing; scripts/install-deps.sh installs it"
    exit 1
  fi
done

WORK=$(mktemp -d /tmp/zdrcontrast.XXXXXX)
XVFB_PID=""
WM_PID=""
cleanup() {
  for pid in "$WM_PID" "$XVFB_PID"; do
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 -dpi 96 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.1; done
[[ -s $WORK/display ]] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
mkdir -p "$WORK/home" "$WORK/runtime"
chmod 700 "$WORK/runtime"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/runtime"
unset WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "FAIL: openbox did not start"; exit 1; }

if ! ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so >/dev/null 2>&1; then
  echo "FAIL: Qt's GTK platform theme is missing; scripts/install-deps.sh installs qt6-gtk-platformtheme"
  exit 1
fi

status=0
for theme in Adwaita Adwaita:dark; do
  echo "--- $theme"
  QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$theme "$TEST" || status=1
done
exit $status
