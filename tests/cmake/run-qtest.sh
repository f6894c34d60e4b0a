#!/usr/bin/env bash
# Runs a Qt Test program and passes its status on, except that a run by
# anyone but root which skipped functions ends with 77, which ctest reports
# as skipped: Qt Test itself ends with 0 then, and the functions it skips
# without root would pass unseen.
#
#   run-qtest.sh <program> [<argument>...]
set -uo pipefail

OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT

"$@" 2>&1 | tee "$OUT"
status=${PIPESTATUS[0]}

skipped=$(grep -c '^SKIP   :' "$OUT")
if ((status == 0 && skipped > 0)) && [[ $(id -u) -ne 0 ]]; then
  echo "SKIPPED: not root, so $skipped case(s) above did not run"
  exit 77
fi
exit "$status"
