#!/usr/bin/env bash
# Installs the package on this machine with apt, as a user would, then
# removes it again:
#   1. `apt-get install ./zeruzodevororaz_<version>_<arch>.deb` resolves the
#      dependencies from the archive and installs it; the files are in place,
#      the raw-socket helper alone holds cap_net_raw (no file is setuid), and
#      the installed program starts.
#   2. The main window, started by the unprivileged uid 65534 without any
#      capability, pings 127.0.0.1 with the four replies. The window driver
#      (tests/support) stands in for the program, which has no command line:
#      it is laid out beside the installed helper as the program is, so it
#      finds and uses the same helper.
#   3. `apt-get purge` removes every file the package installed: the file
#      tree after it is the one before the install.
# The machine is restored even when a step fails: the package is purged, and
# so is every package the install pulled in that was not there before.
#
#   install_purge_test.sh <package folder> <version> <window driver> <helper built: 1 or 0>
#
# Root only (skipped otherwise): it installs into this very machine.
set -uo pipefail

PACKAGE_DIR=$1
VERSION=$2
DRIVER=$3
HELPER_BUILT=$4
NAME=zeruzodevororaz
APP_ID=org.zeruzodevororaz.ZeruzoDevoRoraz
PROGRAM=/usr/bin/$NAME
HELPER=/usr/libexec/$NAME/$NAME-icmp-helper
USER_ID=65534
SKIP=77

if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: needs root: installs the package into this machine with apt-get and purges it again"
  exit $SKIP
fi
for tool in apt-get dpkg-query getcap setcap setpriv unshare ip; do
  if ! PATH=$PATH:/usr/sbin:/sbin command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
    exit $SKIP
  fi
done
if grep -Eq '^NoNewPrivs:[[:space:]]*1' /proc/self/status; then
  echo "SKIP: this process runs with no_new_privs, under which file capabilities have no effect"
  exit $SKIP
fi
if dpkg-query -W -f='${db:Status-Status}' "$NAME" 2>/dev/null | grep -qv '^not-installed$'; then
  echo "SKIP: $NAME is already installed on this machine; the test would purge it, so it leaves it alone"
  exit $SKIP
fi

DEB=$PACKAGE_DIR/${NAME}_${VERSION}_$(dpkg --print-architecture).deb
if [[ ! -f $DEB ]]; then
  echo "FAIL: no package at $DEB (scripts/package.sh makes it)"
  exit 1
fi

# Under /tmp, not $TMPDIR: apt's download user and uid 65534 read from here.
TMP=$(mktemp -d /tmp/zdr-package-XXXXXX)
chmod 755 "$TMP"
cp "$DEB" "$TMP/"
chmod 644 "$TMP/${DEB##*/}"
LOCAL_DEB=$TMP/${DEB##*/}

APT=(env DEBIAN_FRONTEND=noninteractive apt-get -y -o DPkg::Lock::Timeout=120)
PULLED_IN=()

# Whatever happened: the package and what it pulled in go again.
restore() {
  if dpkg-query -W -f='${db:Status-Status}' "$NAME" 2>/dev/null | grep -qv '^not-installed$'; then
    echo "== Restoring the machine: purging $NAME"
    "${APT[@]}" purge "$NAME" >"$TMP/restore.log" 2>&1 || cat "$TMP/restore.log"
  fi
  local installed=() p
  for p in "${PULLED_IN[@]}"; do
    dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qv '^not-installed$' && installed+=("$p")
  done
  if ((${#installed[@]})); then
    echo "== Restoring the machine: purging what the install pulled in: ${installed[*]}"
    "${APT[@]}" purge "${installed[@]}" >"$TMP/restore.log" 2>&1 || cat "$TMP/restore.log"
  fi
  rm -rf "$TMP"
}
trap restore EXIT
trap 'exit 1' INT TERM HUP

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The file tree that installing and purging may touch. Left out: the caches
# that dpkg's triggers rebuild for the menu and the icons, which are not the
# package's files and may be created by its install, and the per-namespace
# files that the suite's network tests running meanwhile add and remove.
snapshot() {
  find /usr /etc /opt /var/lib/dpkg/info -xdev -print 2>/dev/null |
    grep -Ev '/(mimeinfo|icon-theme)\.cache$|^/etc/ld\.so\.cache$|^/etc/netns(/|$)' | sort
}

echo "== apt-get install ./${DEB##*/}"
# What apt is about to install new (an upgraded package shows its old
# version in brackets), so that the restore removes exactly those.
"${APT[@]}" -s install "$LOCAL_DEB" >"$TMP/simulate.log" 2>&1
mapfile -t PULLED_IN < <(sed -nE 's/^Inst ([^ ]+) \(.*/\1/p' "$TMP/simulate.log" | grep -vx "$NAME")
echo "pulled in: ${PULLED_IN[*]:-nothing}"
snapshot >"$TMP/before.txt"

if ! "${APT[@]}" install "$LOCAL_DEB" >"$TMP/install.log" 2>&1; then
  cat "$TMP/install.log"
  fail "apt-get install ./${DEB##*/} failed"
  exit 1
fi
status=$(dpkg-query -W -f='${db:Status-Status}' "$NAME" 2>/dev/null)
[[ $status == installed ]] || { cat "$TMP/install.log"; fail "after the install dpkg says '$status'"; }
# The post-install step's own notice, if any (it explains a missing capability).
grep -E "^$NAME: " "$TMP/install.log"
# The menu and the icon theme are refreshed by the triggers of the packages
# that keep their caches, where those are installed; the package itself
# runs no update command.
TRIGGERED=(desktop-file-utils hicolor-icon-theme)
check_triggers() {
  local log=$1 step=$2 p
  for p in "${TRIGGERED[@]}"; do
    dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || continue
    grep -q "^Processing triggers for $p " "$log" || fail "the $step did not trigger $p"
  done
}
check_triggers "$TMP/install.log" install

echo "== The installed files"
mapfile -t FILES < <(dpkg-query -L "$NAME")
expected=(
  "$PROGRAM"
  "/usr/share/applications/$APP_ID.desktop"
  "/usr/share/metainfo/$APP_ID.metainfo.xml"
  "/usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
  "/usr/share/icons/hicolor/48x48/apps/$APP_ID.png"
  "/usr/share/man/man1/$NAME.1.gz"
  "/usr/share/doc/$NAME/copyright"
  "/usr/share/doc/$NAME/changelog.gz"
)
((HELPER_BUILT)) && expected+=("$HELPER")
for f in "${expected[@]}"; do
  [[ -f $f ]] || fail "$f is not installed"
done
for f in "${FILES[@]}"; do
  [[ -u $f || -g $f ]] && fail "$f is setuid or setgid"
done
program_caps=$(getcap "$PROGRAM" 2>&1)
[[ -z $program_caps ]] || fail "the program holds a capability: $program_caps"
if ((HELPER_BUILT)); then
  helper_caps=$(getcap "$HELPER" 2>&1)
  [[ $helper_caps == *cap_net_raw=ep* ]] || fail "the helper lacks cap_net_raw=ep (getcap: '$helper_caps')"
  for f in "${FILES[@]}"; do
    [[ -f $f && $f != "$HELPER" && -n $(getcap "$f" 2>/dev/null) ]] && fail "$f holds a capability"
  done
fi
missing_libs=$(ldd "$PROGRAM" 2>&1 | grep 'not found')
[[ -z $missing_libs ]] || fail "the program's libraries are missing: $missing_libs"

# Qt wants a home and a private runtime directory of the user's own.
mkdir "$TMP/home" "$TMP/runtime"
chown "$USER_ID:$USER_ID" "$TMP/home" "$TMP/runtime"
chmod 700 "$TMP/home" "$TMP/runtime"
run_as_user() {
  env -i PATH=/usr/bin:/bin HOME="$TMP/home" XDG_RUNTIME_DIR="$TMP/runtime" QT_QPA_PLATFORM=offscreen \
    ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
    setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups "$@"
}

echo "== The installed program starts"
# It has no command line and runs until its window is closed: still running
# after a few seconds means it found its libraries and plugins and came up.
(cd "$TMP" && run_as_user timeout 3 "$PROGRAM" >"$TMP/program.log" 2>&1)
status=$?
((status == 124)) || { cat "$TMP/program.log"; fail "the installed program ended with status $status at start-up"; }

echo "== uid $USER_ID pings 127.0.0.1 through the window"
# The driver sits where the program sits relative to the helper it looks
# for, with the installed helper itself linked in place.
mkdir -p "$TMP/usr/bin" "$TMP/usr/libexec/$NAME"
chmod -R 755 "$TMP/usr"
install -m 755 "$DRIVER" "$TMP/usr/bin/$NAME"
if ((HELPER_BUILT)); then
  ln -s "$HELPER" "$TMP/usr/libexec/$NAME/${HELPER##*/}"
  expected_caps=0000000000000000
else
  # Built without the helper: the window opens its raw sockets itself, with
  # the capability on its own file.
  echo "(this build has no raw-socket helper: the driver gets cap_net_raw itself)"
  setcap cap_net_raw+ep "$TMP/usr/bin/$NAME"
  expected_caps=0000000000002000
fi
# A sanitizer build reads its suppressions as the unprivileged user too.
if [[ ${LSAN_OPTIONS:-} =~ (^|:)suppressions=([^:]+) ]]; then
  supp=${BASH_REMATCH[2]}
  install -m 644 "$supp" "$TMP/lsan.supp"
  LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$supp/suppressions=$TMP/lsan.supp}
fi
# A network namespace of its own keeps ping_group_range at the kernel's
# default ("1 0": nobody), so the echoes cannot take the ICMP echo socket
# path: they go through a raw socket or fail.
(cd "$TMP" && unshare --net -- sh -c 'ip link set lo up && exec "$@"' sh \
  env -i PATH=/usr/bin:/bin HOME="$TMP/home" XDG_RUNTIME_DIR="$TMP/runtime" QT_QPA_PLATFORM=offscreen \
  ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
  ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
  setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups \
  "$TMP/usr/bin/$NAME" btnPing 127.0.0.1 >"$TMP/stdout" 2>"$TMP/stderr")
status=$?
mapfile -t lines < <(sed -n 's/^log|//p' "$TMP/stdout" | tr -d '\r')
printf '  | %s\n' "${lines[@]}"
if ((status != 0)); then
  cat "$TMP/stderr"
  fail "the window driver ended with status $status"
fi
caps=$(sed -n 's/^caps|//p' "$TMP/stdout")
[[ $caps == "$expected_caps" ]] || fail "the window's effective capabilities are '$caps', expected $expected_caps"
reply='Reply #N: RTT = [0-9]+ms  Bytes = 32  From = 127\.0\.0\.1 \([^()]+\)'
log=(
  '---------- Beginning Ping for 127\.0\.0\.1  ----------'
  "${reply/N/1}" "${reply/N/2}" "${reply/N/3}" "${reply/N/4}"
  ''
  'Packets: Sent = 4, Received = 4, Lost = 0 \(0% loss\)'
  'Approximate Round Trip Times \(in milliseconds\): Min = [0-9]+ms, Max = [0-9]+ms, Avg = [0-9]+ms'
  '---------- End of Ping for 127\.0\.0\.1 ----------'
  ''
)
((${#lines[@]} == ${#log[@]})) || fail "expected ${#log[@]} run-log lines, got ${#lines[@]}"
for ((i = 0; i < ${#log[@]}; i++)); do
  [[ ${lines[i]-} =~ ^${log[i]}$ ]] || fail "run-log line $((i + 1)): expected /${log[i]}/, got '${lines[i]-<none>}'"
done

echo "== apt-get purge $NAME"
if ! "${APT[@]}" purge "$NAME" >"$TMP/purge.log" 2>&1; then
  cat "$TMP/purge.log"
  fail "apt-get purge $NAME failed"
fi
status=$(dpkg-query -W -f='${db:Status-Status}' "$NAME" 2>/dev/null)
[[ -z $status || $status == not-installed ]] || fail "after the purge dpkg says '$status'"
check_triggers "$TMP/purge.log" purge
for f in "${FILES[@]}"; do
  [[ -f $f || -L $f ]] && fail "$f is still there after the purge"
done
if ((${#PULLED_IN[@]})); then
  "${APT[@]}" purge "${PULLED_IN[@]}" >"$TMP/purge-deps.log" 2>&1 ||
    { cat "$TMP/purge-deps.log"; fail "purging what the install pulled in failed"; }
fi
snapshot >"$TMP/after.txt"
if ! diff "$TMP/before.txt" "$TMP/after.txt" >"$TMP/tree.diff"; then
  head -50 "$TMP/tree.diff"
  fail "the file tree after the purge differs from the one before the install (< gone, > left behind)"
fi

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "Installed, pinged as uid $USER_ID, and purged without a trace."
