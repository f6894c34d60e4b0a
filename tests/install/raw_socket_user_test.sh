#!/usr/bin/env bash
# The right to open raw sockets as an installed tree holds it. Installed as
# root into a fresh prefix, only the raw-socket helper carries the file
# capability cap_net_raw, never the program. A normal user (uid 65534, no
# capabilities) pings 127.0.0.1 through the main window and gets all four
# replies while the window's process holds no capability at all; with
# QT_PLUGIN_PATH pointing at a plugin folder of that user's own, the plugin
# the window loads runs in no process that holds one. Without the helper's
# capability, or without the helper, the runs give the run logs they gave
# before there was a helper: root's echoes are answered, a user admitted to
# ICMP echo sockets is answered through one, any other user is denied.
#
# The window is the window driver (the program has no command line of its
# own), copied beside the installed program so that it finds the helper
# the same way. Each run happens in a network namespace of its own, whose
# ping_group_range starts at the kernel's default ("1 0": nobody).
#
#   raw_socket_user_test.sh <build dir> <program, relative to the prefix>
#                           <helper, relative to the prefix>
#                           <window driver> <probe style plugin>
set -uo pipefail

BUILD=$1 PROGRAM_REL=$2 HELPER_REL=$3 DRIVER=$4 PROBE=$5
USER_ID=65534
SKIP=77

if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: needs root, to install with file capabilities and start the window as uid $USER_ID"
  exit $SKIP
fi
for tool in setcap getcap setpriv unshare; do
  if ! PATH=$PATH:/usr/sbin:/sbin command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
    exit $SKIP
  fi
done
PATH=$PATH:/usr/sbin:/sbin
# With no_new_privs the kernel ignores file capabilities on exec.
if grep -Eq '^NoNewPrivs:[[:space:]]*1' /proc/self/status; then
  echo "SKIP: this process runs with no_new_privs, under which file capabilities have no effect"
  exit $SKIP
fi

# Under /tmp, not $TMPDIR: the unprivileged user must reach the tree.
TMP=$(mktemp -d /tmp/zdr-install-XXXXXX)
trap 'rm -rf "$TMP"' EXIT
chmod 755 "$TMP"
PREFIX=$TMP/prefix
PROGRAM=$PREFIX/$PROGRAM_REL
HELPER=$PREFIX/$HELPER_REL
WINDOW=$(dirname "$PROGRAM")/zdr_window_driver
mkdir -p "$TMP/nobody/home" "$TMP/nobody/runtime" "$TMP/root/home" "$TMP/root/runtime" \
  "$TMP/plugins/styles" "$TMP/probe"
# Qt wants a home and a private runtime directory of the user's own; the
# plugin folder and the probe's notes are the user's too.
chmod 755 "$TMP/nobody" "$TMP/root"
chown -R "$USER_ID:$USER_ID" "$TMP/nobody" "$TMP/plugins" "$TMP/probe"
chmod 700 "$TMP/nobody/home" "$TMP/nobody/runtime" "$TMP/root/home" "$TMP/root/runtime"
install -o "$USER_ID" -g "$USER_ID" -m 755 "$PROBE" "$TMP/plugins/styles/"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== Install into a fresh prefix"
if ! cmake --install "$BUILD" --prefix "$PREFIX" >"$TMP/install.log" 2>&1; then
  cat "$TMP/install.log"
  echo "cmake --install failed"
  exit 1
fi
if grep -q 'Could not grant the raw-socket capability' "$TMP/install.log"; then
  cat "$TMP/install.log"
  echo "SKIP: cannot set file capabilities under /tmp"
  exit $SKIP
fi
program_caps=$(getcap "$PROGRAM" 2>&1)
helper_caps=$(getcap "$HELPER" 2>&1)
echo "getcap program: '$program_caps'"
echo "getcap helper:  '$helper_caps'"
[[ -z $program_caps ]] || fail "the program carries a capability: $program_caps"
[[ $helper_caps == "$HELPER cap_net_raw=ep" ]] || fail "the helper does not carry cap_net_raw=ep alone"
for file in "$PROGRAM" "$HELPER"; do
  [[ ! -u $file && ! -g $file ]] || fail "$file is setuid or setgid"
done
install -m 755 "$DRIVER" "$WINDOW"

# A sanitizer build reads its suppressions as the unprivileged user too.
if [[ ${LSAN_OPTIONS:-} =~ (^|:)suppressions=([^:]+) ]]; then
  supp=${BASH_REMATCH[2]}
  install -m 644 "$supp" "$TMP/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$supp/suppressions=$TMP/lsan.supp}
fi

# Runs the window, pressing Ping for 127.0.0.1, and compares its run log
# (the "log|" lines), line by line, with a list of extended regular
# expressions. RUN_AS: nobody or root; ECHO_SOCKETS: 1 to admit every group
# to ICMP echo sockets; RUN_ENV: more of the environment. Leaves the
# window's capabilities after the run in CAP_PRM and CAP_EFF.
RUN_AS=nobody ECHO_SOCKETS=0 RUN_ENV=()
expect_run_log() {
  local title=$1
  shift
  local expected=("$@")
  echo "== $title"
  local prefix=() setup='ip link set lo up'
  if [[ $RUN_AS == nobody ]]; then
    prefix=(setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups)
  fi
  if ((ECHO_SOCKETS)); then
    setup+=' && sysctl -qw net.ipv4.ping_group_range="0 2147483647"'
  fi
  local status
  (cd "$TMP" && env HOME="$TMP/$RUN_AS/home" XDG_RUNTIME_DIR="$TMP/$RUN_AS/runtime" QT_QPA_PLATFORM=offscreen \
    "${RUN_ENV[@]}" unshare --net -- sh -c "$setup"' && exec "$@"' sh \
    "${prefix[@]}" "$WINDOW" btnPing 127.0.0.1 >"$TMP/stdout" 2>"$TMP/stderr")
  status=$?
  local lines=()
  mapfile -t lines < <(sed -n 's/^log|//p' "$TMP/stdout" | tr -d '\r')
  printf '  | %s\n' "${lines[@]}"
  CAP_PRM=$(sed -n 's/^status|CapPrm:[[:space:]]*//p' "$TMP/stdout")
  CAP_EFF=$(sed -n 's/^status|CapEff:[[:space:]]*//p' "$TMP/stdout")
  local ok=1
  if ((status != 0)); then
    echo "the window ended with status $status:"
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
answered=(
  '---------- Beginning Ping for 127\.0\.0\.1  ----------'
  "${reply/N/1}" "${reply/N/2}" "${reply/N/3}" "${reply/N/4}"
  ''
  'Packets: Sent = 4, Received = 4, Lost = 0 \(0% loss\)'
  'Approximate Round Trip Times \(in milliseconds\): Min = [0-9]+ms, Max = [0-9]+ms, Avg = [0-9]+ms'
  '---------- End of Ping for 127\.0\.0\.1 ----------'
  ''
)
denied=(
  '---------- Beginning Ping for 127\.0\.0\.1  ----------'
  'Socket Error during PING operation: Socket Error # 10013'
  'Access denied\.'
  '---------- Ping Ended Due to Errors ----------'
  ''
)
none=0000000000000000

expect_window_without_capabilities() {
  [[ $CAP_PRM == "$none" && $CAP_EFF == "$none" ]] ||
    fail "the window held capabilities: CapPrm '$CAP_PRM', CapEff '$CAP_EFF'"
}

expect_run_log "The installed helper answers a normal user's ping" "${answered[@]}"
expect_window_without_capabilities

RUN_ENV=(QT_PLUGIN_PATH="$TMP/plugins" QT_STYLE_OVERRIDE=zdrprobe ZDR_PROBE_OUT="$TMP/probe")
expect_run_log "A plugin from the user's own folder runs where no capability is" "${answered[@]}"
expect_window_without_capabilities
RUN_ENV=()
notes=("$TMP"/probe/*)
if [[ ! -f ${notes[0]} ]]; then
  fail "the window never loaded the user's plugin, so the check proves nothing"
fi
for note in "${notes[@]}"; do
  [[ -f $note ]] || continue
  echo "  plugin loaded in pid $(basename "$note"): $(tr '\n' ' ' <"$note")"
  grep -Eq "^CapPrm:[[:space:]]*$none$" "$note" && grep -Eq "^CapEff:[[:space:]]*$none$" "$note" ||
    fail "the user's plugin ran with a capability: $(tr '\n' ' ' <"$note")"
done

setcap -r "$HELPER"
expect_run_log "Without the helper's capability a normal user is denied" "${denied[@]}"

rm "$HELPER"
RUN_AS=root
expect_run_log "Without the helper, root's ping is answered" "${answered[@]}"
RUN_AS=nobody ECHO_SOCKETS=1
expect_run_log "Without it, a user admitted to echo sockets is answered through one" "${answered[@]}"
ECHO_SOCKETS=0
expect_run_log "Without it, any other user is denied" "${denied[@]}"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "Only the helper holds the right, and every path gives the run log it should."
