#!/usr/bin/env bash
# Draws the main window (idle after a ping and in the middle of one), the
# help window, the About window and the Log To File dialog into PNG files
# under a virtual X server, to compare their layout with the design.
#   scripts/screenshot.sh [OUTPUT-DIR]     (default: build/screenshot)
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=${1:-build/screenshot}
BUILD=build/screenshot
mkdir -p "$OUT"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target zdr_screenshot zdr_windows_screenshot -j "$(nproc)"
find_tool() { find "$BUILD" -name "$1" -type f -perm -u+x | head -n 1; }

# A screen of 96 dots per inch, the density the layout was drawn for.
on_screen() {
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" "$@"
}

for state in idle busy; do
  on_screen "$(find_tool zdr_screenshot)" "$OUT/main-window-$state.png" "$state"
  echo "$OUT/main-window-$state.png"
done
on_screen "$(find_tool zdr_windows_screenshot)" "$OUT"
