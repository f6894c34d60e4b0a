#!/usr/bin/env bash
# Installs what is missing, builds the program, lets it open raw sockets, and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZDR_BUILD_TESTS=OFF
cmake --build build/release -j "$(nproc)"

PROGRAM=build/release/src/zeruzodevororaz
if [[ ! -x $PROGRAM ]]; then
  echo "The program is not built yet: the main window is still missing." >&2
  exit 1
fi
exec "$PROGRAM" "$@"
