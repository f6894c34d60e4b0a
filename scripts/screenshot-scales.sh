#!/usr/bin/env bash
# Draws the main window at display scales 1 and 2 on X11 (Xvfb) and takes a
# screenshot of the program running natively on Wayland (a headless weston),
# into PNG files:
#   scripts/screenshot-scales.sh [OUTPUT-DIR]     (default: build/screenshot)
# ZDR_SCREENSHOT_BUILD names a build tree to use instead of build/screenshot.
#     main-window-x11-scale1.png, main-window-x11-scale2.png, wayland.png
# The Wayland picture needs root (the program pings inside a network
# namespace of its own); without root it is left out, with a note.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=$(realpath -m "${1:-build/screenshot}")
BUILD=${ZDR_SCREENSHOT_BUILD:-build/screenshot}
mkdir -p "$OUT"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target zdr_screenshot zeruzodevororaz zdr_window_driver zdr_png_colour_count -j 2
find_tool() { find "$BUILD" -name "$1" -type f -perm -u+x | head -n 1; }
TOOL=$(find_tool zdr_screenshot)

# A screen of 96 dots per inch, the density the layout was drawn for.
for scale in 1 2; do
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
    xvfb-run --auto-servernum --server-args="-screen 0 2048x1536x24 -dpi 96" \
    "$TOOL" "$OUT/main-window-x11-scale$scale.png"
  echo "$OUT/main-window-x11-scale$scale.png"
done

if [[ $(id -u) -ne 0 ]]; then
  echo "no Wayland screenshot: needs root (run as root for it)"
  exit 0
fi
ZDR_SCREENSHOT_DIR="$OUT" bash tests/e2e/wayland_test.sh "$(find_tool zeruzodevororaz)" \
  "$(find_tool zdr_window_driver)" "$(find_tool zdr_png_colour_count)" >/dev/null
echo "$OUT/wayland.png"
