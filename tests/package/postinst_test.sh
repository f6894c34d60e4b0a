#!/usr/bin/env bash
# The package's post-install step on each kind of machine it may meet: it
# grants the helper cap_net_raw where it can, and elsewhere explains why it
# could not, ends with status 0 (a failed post-install step would leave the
# package half-configured), and never falls back to setuid.
# Each case runs in a mount namespace of its own, with /usr/libexec replaced
# there by a file system made for the case, so the machine's own files are
# never touched.
#
# A helper that must not hold the capability (a library search path, a
# file or folder others may write to, another owner) is refused with the
# reason, and keeps none.
#
#   postinst_test.sh <postinst> <program with a RUNPATH>
set -uo pipefail

POSTINST=$1
RUNPATH_PROGRAM=$2
HELPER=/usr/libexec/zeruzodevororaz/zeruzodevororaz-icmp-helper

if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: needs root, to mount file systems in a mount namespace and set file capabilities"
  exit 77
fi
for tool in unshare mount getcap; do
  if ! PATH=$PATH:/usr/sbin:/sbin command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

# Runs the step as dpkg would after unpacking ("configure" and the version
# configured before, none here) and prints, one a line: its exit status,
# the helper's capabilities, the helper's mode, and what it wrote.
run_case() {
  local fs=$1 helper=$2 path=$3 argument=$4
  unshare --mount --propagation private -- bash -s "$fs" "$helper" "$path" "$argument" "$POSTINST" "$HELPER" \
    "$RUNPATH_PROGRAM" <<'CASE'
fs=$1 helper=$2 path=$3 argument=$4 postinst=$5 target=$6 runpath=$7
mount -t "$fs" zdr-postinst-test /usr/libexec || exit 99
mkdir -p "${target%/*}"
chmod 755 "${target%/*}"
case $helper in
present) install -m 755 /bin/true "$target" ;;
runpath) install -m 755 "$runpath" "$target" ;;
group-writable) install -m 775 /bin/true "$target" ;;
writable-folder) install -m 755 /bin/true "$target" && chmod 777 "${target%/*}" ;;
foreign) install -m 755 -o 65534 /bin/true "$target" ;;
esac
PATH=$path sh "$postinst" "$argument" "" >/dev/null 2>/tmp/zdr-postinst-err.$$
echo "status=$?"
echo "caps=$(/usr/sbin/getcap "$target" 2>/dev/null | sed 's/.* //')"
echo "mode=$(stat -c %a "$target" 2>/dev/null)"
echo "says=$(tr '\n' ' ' </tmp/zdr-postinst-err.$$)"
rm -f /tmp/zdr-postinst-err.$$
CASE
}

DPKG_PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
# Name | file system under the helper | helper | PATH | argument |
#   expected capabilities | expected mode | extended regular expression for
#   what it writes (empty: nothing)
cases=(
  "grants the capability|tmpfs|present|$DPKG_PATH|configure|cap_net_raw=ep|755|"
  "no extended attributes|ramfs|present|$DPKG_PATH|configure||755|could not give $HELPER the raw-socket capability .*extended attributes.*setcap cap_net_raw\+ep $HELPER"
  "helper not installed|tmpfs|missing|$DPKG_PATH|configure|||$HELPER is not installed.*ping_group_range"
  "setcap not installed|tmpfs|present|/usr/bin:/bin|configure||755|setcap \(package libcap2-bin\) is missing"
  "nothing on abort-upgrade|tmpfs|present|$DPKG_PATH|abort-upgrade||755|"
  "helper with a RUNPATH|tmpfs|runpath|$DPKG_PATH|configure||755|$HELPER does not get the raw-socket capability: .*carries a library search path \(RUNPATH\).*ping_group_range"
  "group-writable helper|tmpfs|group-writable|$DPKG_PATH|configure||775|$HELPER does not get the raw-socket capability: file $HELPER may be written by others than its owner \(mode 775\)"
  "writable folder|tmpfs|writable-folder|$DPKG_PATH|configure||755|does not get the raw-socket capability: folder ${HELPER%/*} may be written by others than its owner \(mode 777\)"
  "helper of another user|tmpfs|foreign|$DPKG_PATH|configure||755|does not get the raw-socket capability: file $HELPER belongs to user 65534"
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name fs helper path argument caps mode says <<<"$entry"
  echo "== $name"
  mapfile -t got < <(run_case "$fs" "$helper" "$path" "$argument")
  printf '  %s\n' "${got[@]}"
  ok=1
  [[ ${got[0]-} == status=0 ]] || ok=0
  [[ ${got[1]-} == "caps=$caps" ]] || ok=0
  [[ ${got[2]-} == "mode=$mode" ]] || ok=0
  if [[ -z $says ]]; then
    [[ ${got[3]-} == "says=" ]] || ok=0
  else
    [[ ${got[3]-} =~ ^says=(.* )?zeruzodevororaz:\ .*$says ]] || ok=0
  fi
  if ((ok)); then
    echo "  as expected"
  else
    echo "  FAIL: expected status=0, caps=$caps, mode=$mode, says /${says:-nothing}/"
    failures=$((failures + 1))
  fi
done

if ((failures)); then
  echo "$failures case(s) differ"
  exit 1
fi
