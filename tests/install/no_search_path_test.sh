#!/usr/bin/env bash
# The binaries as the build made them carry no library search path (RPATH
# or RUNPATH): the prober holds a file capability, and the loader follows a
# capable file's own search path, where an empty entry means the current
# folder of whoever starts it. The window holds none, and carries none
# either.
#
#   no_search_path_test.sh <binary>...
set -uo pipefail

if ! command -v readelf >/dev/null; then
  echo "SKIP: readelf is missing (Debian package binutils)"
  exit 77
fi
failures=0
for binary in "$@"; do
  if ! dynamic=$(readelf -d -W "$binary" 2>&1); then
    echo "FAIL: readelf cannot read $binary: $dynamic"
    failures=$((failures + 1))
    continue
  fi
  if found=$(grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic"); then
    echo "FAIL: $binary carries a library search path:"
    echo "$found"
    failures=$((failures + 1))
  else
    echo "$binary: no RPATH, no RUNPATH"
  fi
done
((failures == 0))
