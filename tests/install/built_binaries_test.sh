#!/usr/bin/env bash
# The binaries as the build made them carry no library search path (RPATH
# or RUNPATH): the prober holds a file capability, and the loader follows a
# capable file's own search path, where an empty entry means the current
# folder of whoever starts it. The window holds none, and carries none
# either. The prober is built with Debian's hardening: PIE, relocations
# read-only (RELRO) and bound at start-up (BIND_NOW), the stack protector.
#
#   built_binaries_test.sh [--sanitized] <prober> <binary>...
#
# A sanitized build (--sanitized) guards the stack with AddressSanitizer's
# own checks, and the compiler then leaves the stack protector out.
set -uo pipefail

SANITIZED=0
if [[ ${1:-} == --sanitized ]]; then
  SANITIZED=1
  shift
fi

if ! command -v readelf >/dev/null; then
  echo "SKIP: readelf is missing (Debian package binutils)"
  exit 77
fi
PROBER=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for binary in "$@"; do
  if ! dynamic=$(readelf -d -W "$binary" 2>&1); then
    fail "readelf cannot read $binary: $dynamic"
    continue
  fi
  if found=$(grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic"); then
    fail "$binary carries a library search path: $found"
  else
    echo "$binary: no RPATH, no RUNPATH"
  fi
done

echo "== Hardening of $PROBER"
dynamic=$(readelf -d -W "$PROBER")
grep -Eq '\(FLAGS_1\).*\bPIE\b' <<<"$dynamic" || fail "the prober is no PIE"
grep -Eq '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" || fail "the prober's symbols are not bound at start-up"
readelf -l -W "$PROBER" | grep -q GNU_RELRO || fail "the prober has no read-only relocations (RELRO)"
if ((SANITIZED)); then
  echo "sanitized build: the stack is AddressSanitizer's to guard"
else
  readelf --dyn-syms -W "$PROBER" | grep -q ' __stack_chk_fail' || fail "the prober was built without the stack protector"
fi
((failures == 0)) && echo "hardened: PIE, full RELRO, stack protector"
((failures == 0))
