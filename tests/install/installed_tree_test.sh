#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every file is
# in its place, that the desktop metadata of the installed tree validates,
# that the installed raw-socket helper got the raw-socket capability and the
# program none (neither setuid), and that a staged (DESTDIR) install works
# and only warns about it.
#
#   installed_tree_test.sh <build dir>
set -uo pipefail

BUILD=$1
APP_ID=org.zeruzodevororaz.ZeruzoDevoRoraz
PROGRAM=zeruzodevororaz
HELPER=libexec/zeruzodevororaz/zeruzodevororaz-icmp-helper
ICON_SIZES=(32 48 64 128 256)

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Width and height from a PNG's header, or nothing when it is no PNG.
png_size() {
  local b
  read -ra b < <(od -An -v -tu1 -N24 "$1" | tr '\n' ' ')
  ((${#b[@]} == 24)) || return
  [[ "${b[*]:0:8}" == "137 80 78 71 13 10 26 10" ]] || return
  echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))x$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}

# The files an installed tree must hold, relative to its prefix.
check_tree() {
  local root=$1
  local files=(
    "share/applications/$APP_ID.desktop"
    "share/metainfo/$APP_ID.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$APP_ID.svg"
    "bin/$PROGRAM"
    "$HELPER"
  )
  local size
  for size in "${ICON_SIZES[@]}"; do
    files+=("share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
  done

  local f
  for f in "${files[@]}"; do
    [[ -f $root/$f ]] || fail "$root: $f is missing"
  done
  for size in "${ICON_SIZES[@]}"; do
    f=$root/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png
    [[ -f $f ]] || continue
    local got
    got=$(png_size "$f")
    [[ $got == "${size}x${size}" ]] || fail "$f: expected a ${size}x${size} PNG, got '${got:-no PNG}'"
  done
  grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$APP_ID.svg" 2>/dev/null ||
    fail "$root: the scalable icon is no SVG"
  for f in "bin/$PROGRAM" "$HELPER"; do
    [[ -f $root/$f ]] || continue
    [[ -x $root/$f ]] || fail "$root/$f is not executable"
    [[ ! -u $root/$f && ! -g $root/$f ]] || fail "$root/$f is setuid or setgid"
  done
}

echo "== Install into a prefix"
PREFIX=$TMP/prefix
if ! cmake --install "$BUILD" --prefix "$PREFIX" >"$TMP/install.log" 2>&1; then
  cat "$TMP/install.log"
  fail "cmake --install --prefix failed"
fi
check_tree "$PREFIX"

# The tree as a software centre sees it: desktop entry, metainfo and icons
# together.
if ! appstreamcli validate-tree --no-net --strict "$PREFIX" >"$TMP/tree.log" 2>&1; then
  cat "$TMP/tree.log"
  fail "appstreamcli validate-tree rejects the installed tree"
fi
if ! desktop-file-validate "$PREFIX/share/applications/$APP_ID.desktop" >"$TMP/desktop.log" 2>&1 ||
  grep -Eq ': (warning|error):' "$TMP/desktop.log"; then
  cat "$TMP/desktop.log"
  fail "desktop-file-validate rejects the installed desktop entry"
fi

caps=$(getcap "$PREFIX/bin/$PROGRAM" 2>&1)
[[ -z $caps ]] || fail "the installed program carries a capability (getcap: '$caps')"
caps=$(getcap "$PREFIX/$HELPER" 2>&1)
if [[ $(id -u) -eq 0 ]]; then
  [[ $caps == *cap_net_raw=ep* ]] ||
    { cat "$TMP/install.log"; fail "the installed helper lacks cap_net_raw=ep (getcap: '$caps')"; }
else
  echo "Not root: the capability cannot be granted, so only the warning is checked."
  grep -q 'raw-socket capability' "$TMP/install.log" ||
    { cat "$TMP/install.log"; fail "no warning that the capability was not granted"; }
fi

# Neither the prober, which holds a capability, nor the window may make the
# loader look in folders their callers choose.
no_search_path() {
  local f found
  for f in "$@"; do
    found=$(readelf -d -W "$f" 2>&1 | grep -E '\((RPATH|RUNPATH)\)') &&
      fail "$f carries a library search path: $found"
  done
}
no_search_path "$PREFIX/bin/$PROGRAM" "$PREFIX/$HELPER"

echo "== Staged install (DESTDIR)"
STAGE=$TMP/stage
if ! DESTDIR=$STAGE cmake --install "$BUILD" --prefix /usr >"$TMP/stage.log" 2>&1; then
  cat "$TMP/stage.log"
  fail "the staged install failed"
fi
check_tree "$STAGE/usr"
grep -q 'Staged install into DESTDIR' "$TMP/stage.log" ||
  { cat "$TMP/stage.log"; fail "no warning that the staged helper got no capability"; }
no_search_path "$STAGE/usr/bin/$PROGRAM" "$STAGE/usr/$HELPER"
caps=$(getcap "$STAGE/usr/bin/$PROGRAM" "$STAGE/usr/$HELPER" 2>/dev/null)
[[ -z $caps ]] || fail "the staged tree got a capability: $caps"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "The installed trees are complete."
