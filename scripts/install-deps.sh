#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the test suite
# need, and only those that are missing. Safe to run any number of times.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland
  qt6-l10n-tools qt6-tools-dev  # lupdate and lrelease, and qt_add_translations for CMake
  qt6-translations-l10n  # Qt's own texts (stock dialogs, command-line usage) in the user's language
  fonts-noto-cjk  # the Chinese and Japanese faces the translated windows are measured with (tests/ui)
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-liberation2 fonts-wine
  xvfb xauth xdotool xclip x11-utils openbox libxcb1-dev weston
  iproute2 nftables libcap2-bin util-linux procps
  desktop-file-utils appstream
  orca at-spi2-core python3-pyatspi dbus-daemon dbus-bin  # the screen reader over the accessibility bus (tests/e2e)
  qt6-gtk-platformtheme gnome-themes-extra  # a light and a dark GTK theme through Qt's platform theme (tests/e2e)
  dpkg-dev file lintian  # scripts/package.sh (CPack finds shared-library dependencies with them) and its tests
  python3
  libseccomp-dev  # the prober's system-call filter (libseccomp2 comes with it)
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
