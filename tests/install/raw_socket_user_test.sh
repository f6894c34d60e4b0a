#!/usr/bin/env bash
# A normal user pings 127.0.0.1 through the program's main window: with the
# file capability cap_net_raw the raw socket opens and all four echoes are
# answered; without it the run ends with the "Access denied." error lines.
# Run as root; the driver runs as the unprivileged uid 65534 on the offscreen
# platform.
#
#   raw_socket_user_test.sh <window driver (zdr_window_driver)>
set -uo pipefail

DRIVER=$1
USER_ID=65534
SKIP=77

if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: needs root, to give a binary a file capability and start it as uid $USER_ID"
  exit $SKIP
fi
for tool in setcap setpriv; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
    exit $SKIP
  fi
done
# With no_new_privs the kernel ignores file capabilities on exec.
if grep -Eq '^NoNewPrivs:[[:space:]]*1' /proc/self/status; then
  echo "SKIP: this process runs with no_new_privs, under which file capabilities have no effect"
  exit $SKIP
fi

# Under /tmp, not $TMPDIR: the unprivileged user must reach the copies.
TMP=$(mktemp -d /tmp/zdr-install-XXXXXX)
trap 'rm -rf "$TMP"' EXIT
chmod 755 "$TMP"
mkdir "$TMP/with-cap" "$TMP/without-cap" "$TMP/home" "$TMP/runtime"
chmod 755 "$TMP/with-cap" "$TMP/without-cap"
# Qt wants a home and a private runtime directory of the user's own.
chown "$USER_ID:$USER_ID" "$TMP/home" "$TMP/runtime"
chmod 700 "$TMP/home" "$TMP/runtime"
install -m 755 "$DRIVER" "$TMP/with-cap/window_driver"
install -m 755 "$DRIVER" "$TMP/without-cap/window_driver"

if ! err=$(setcap cap_net_raw+ep "$TMP/with-cap/window_driver" 2>&1); then
  echo "SKIP: cannot set file capabilities under /tmp ($err)"
  exit $SKIP
fi

# A sanitizer build reads its suppressions as the unprivileged user too.
if [[ ${LSAN_OPTIONS:-} =~ (^|:)suppressions=([^:]+) ]]; then
  supp=${BASH_REMATCH[2]}
  install -m 644 "$supp" "$TMP/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$supp/suppressions=$TMP/lsan.supp}
fi

failures=0

# Runs a copy of the driver as the unprivileged user, pressing Ping for
# 127.0.0.1, and compares the run log (its "log|" lines), line by line, with
# a list of extended regular expressions.
expect_run_log() {
  local title=$1 binary=$2
  shift 2
  local expected=("$@")
  echo "== $title"
  local status
  # A network namespace of its own keeps ping_group_range at the kernel's
  # default ("1 0": nobody), so the result never depends on whether this
  # host lets ordinary users open ICMP echo sockets.
  (cd "$TMP" && env HOME="$TMP/home" XDG_RUNTIME_DIR="$TMP/runtime" QT_QPA_PLATFORM=offscreen \
    unshare --net -- sh -c 'ip link set lo up && exec "$@"' sh \
    setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups "$binary" btnPing 127.0.0.1 >"$TMP/stdout" 2>"$TMP/stderr")
  status=$?
  local lines=()
  mapfile -t lines < <(sed -n 's/^log|//p' "$TMP/stdout" | tr -d '\r')
  printf '  | %s\n' "${lines[@]}"
  local ok=1
  if ((status != 0)); then
    echo "the driver ended with status $status:"
    cat "$TMP/stderr"
    ok=0
  fi
  if ((${#lines[@]} != ${#expected[@]})); then
    echo "expected ${#expected[@]} lines, got ${#lines[@]}"
    ok=0
  fi
  local i
  for ((i = 0; i < ${#expected[@]}; i++)); do
    if [[ ! ${lines[i]-} =~ ^${expected[i]}$ ]]; then
      echo "line $((i + 1)): expected /${expected[i]}/, got '${lines[i]-<none>}'"
      ok=0
    fi
  done
  if ((ok)); then
    echo "as expected"
  else
    failures=$((failures + 1))
  fi
}

reply='Reply #N: RTT = [0-9]+ms  Bytes = 32  From = 127\.0\.0\.1 \([^()]+\)'
expect_run_log "With cap_net_raw the user's ping is answered" "$TMP/with-cap/window_driver" \
  '---------- Beginning Ping for 127\.0\.0\.1  ----------' \
  "${reply/N/1}" "${reply/N/2}" "${reply/N/3}" "${reply/N/4}" \
  '' \
  'Packets: Sent = 4, Received = 4, Lost = 0 \(0% loss\)' \
  'Approximate Round Trip Times \(in milliseconds\): Min = [0-9]+ms, Max = [0-9]+ms, Avg = [0-9]+ms' \
  '---------- End of Ping for 127\.0\.0\.1 ----------' \
  ''

expect_run_log "Without it the run ends with Access denied" "$TMP/without-cap/window_driver" \
  '---------- Beginning Ping for 127\.0\.0\.1  ----------' \
  'Socket Error during PING operation: Socket Error # 10013' \
  'Access denied\.' \
  '---------- Ping Ended Due to Errors ----------' \
  ''

if ((failures)); then
  echo "$failures run(s) differ"
  exit 1
fi
