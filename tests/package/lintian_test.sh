#!/usr/bin/env bash
# Debian's package checker finds no error and no warning in the package.
# Its notes (I:) are shown but pass. An override is allowed only with a
# comment line above it that says why.
#
#   lintian_test.sh <package folder> <version> <lintian overrides file>
set -uo pipefail

PACKAGE_DIR=$1
VERSION=$2
OVERRIDES=$3
DEB=$PACKAGE_DIR/zeruzodevororaz_${VERSION}_$(dpkg --print-architecture).deb

if ! command -v lintian >/dev/null; then
  echo "SKIP: lintian is missing (scripts/install-deps.sh installs it)"
  exit 77
fi
if [[ ! -f $DEB ]]; then
  echo "FAIL: no package at $DEB (scripts/package.sh makes it)"
  exit 1
fi

LOG=$(mktemp)
trap 'rm -f "$LOG"' EXIT
failures=0
if [[ -f $OVERRIDES ]]; then
  previous=
  while IFS= read -r line; do
    if [[ -n $line && $line != \#* && $previous != \#* ]]; then
      echo "FAIL: override without a reason on the line above: $line"
      failures=$((failures + 1))
    fi
    previous=$line
  done <"$OVERRIDES"
fi

echo "== lintian $(lintian --version)"
lintian --display-info --show-overrides --fail-on error,warning "$DEB" 2>&1 | tee "$LOG"
status=${PIPESTATUS[0]}
if ((status != 0)); then
  echo "FAIL: lintian ended with status $status"
  failures=$((failures + 1))
fi
if grep -E '^[EW]: ' "$LOG"; then
  echo "FAIL: lintian reports errors or warnings (above)"
  failures=$((failures + 1))
fi
((failures == 0)) && echo "lintian: no error, no warning."
((failures == 0))
