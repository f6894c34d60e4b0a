#!/usr/bin/env bash
# What the package says about itself and what it holds: its control fields
# (version from project(), the dependencies found from the binaries and the
# ones the program loads at run time), the installed tree of the install
# rules with the Debian documents, stripped binaries, no setuid bit, and a
# post-install step that grants the helper's capability and nothing else.
#
#   contents_test.sh <package folder> <version> <helper built: 1 or 0>
set -uo pipefail

PACKAGE_DIR=$1
VERSION=$2
HELPER_BUILT=$3
NAME=zeruzodevororaz
APP_ID=org.zeruzodevororaz.ZeruzoDevoRoraz
HELPER=usr/libexec/$NAME/$NAME-icmp-helper
ARCH=$(dpkg --print-architecture)
DEB=$PACKAGE_DIR/${NAME}_${VERSION}_$ARCH.deb

if [[ ! -f $DEB ]]; then
  echo "FAIL: no package at $DEB (scripts/package.sh makes it)"
  exit 1
fi

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== Control fields"
dpkg-deb --field "$DEB" | tee "$TMP/control"
# Field, then an extended regular expression its whole value must match.
version_re=${VERSION//./\\.}
fields=(
  "Package|$NAME"
  "Version|$version_re"
  "Architecture|$ARCH"
  "Section|net"
  "Priority|optional"
  "Maintainer|[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[a-z]+>"
  "Homepage|https://[^ ]+"
  # From the binaries' shared libraries (dpkg-shlibdeps).
  "Depends|(.*, )?libqt6widgets6 \(>= [^)]+\)(, .*)?"
  "Depends|(.*, )?libc6 \(>= [^)]+\)(, .*)?"
  # Run without being linked: setcap in the post-install step, Qt's X11
  # platform plugin, the window's face.
  "Depends|(.*, )?libcap2-bin(, .*)?"
  "Depends|(.*, )?qt6-qpa-plugins(, .*)?"
  "Depends|(.*, )?fonts-liberation2(, .*)?"
  # Qt's own texts beside the program's catalogues, which it carries within.
  "Depends|(.*, )?qt6-translations-l10n(, .*)?"
  "Recommends|(.*, )?qt6-wayland(, .*)?"
  "Recommends|(.*, )?fonts-wine(, .*)?"
)
for entry in "${fields[@]}"; do
  field=${entry%%|*}
  pattern=${entry#*|}
  value=$(dpkg-deb --field "$DEB" "$field")
  [[ $value =~ ^${pattern}$ ]] || fail "$field: '$value' does not match /$pattern/"
done
description=$(dpkg-deb --field "$DEB" Description)
summary=${description%%$'\n'*}
long_lines=$(($(printf '%s\n' "$description" | wc -l) - 1))
[[ -n $summary && ${#summary} -le 80 ]] || fail "the summary line is empty or longer than 80 characters: '$summary'"
((long_lines >= 3)) || fail "the long description has $long_lines lines"

echo "== Files"
dpkg-deb --contents "$DEB" >"$TMP/contents"
mapfile -t paths < <(awk '{ print $NF }' "$TMP/contents" | sed 's|^\./||')
expected=(
  "usr/bin/$NAME"
  "usr/share/applications/$APP_ID.desktop"
  "usr/share/metainfo/$APP_ID.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
  "usr/share/man/man1/$NAME.1.gz"
  "usr/share/doc/$NAME/copyright"
  "usr/share/doc/$NAME/changelog.gz"
)
for size in 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
done
((HELPER_BUILT)) && expected+=("$HELPER")
for f in "${expected[@]}"; do
  printf '%s\n' "${paths[@]}" | grep -qx -- "$f" || fail "$f is not in the package"
done
# Every entry below /usr, owned by root, and no set-id bit anywhere: the
# only privilege is the capability the post-install step grants.
awk '$1 ~ /^[^-d]|s|S/ || $2 != "root/root" { print }' "$TMP/contents" >"$TMP/odd"
[[ ! -s $TMP/odd ]] || fail "entries that are no plain root-owned files or folders, or are set-id: $(cat "$TMP/odd")"
printf '%s\n' "${paths[@]}" | grep -v '^usr/' | grep -qvx '' && fail "entries outside /usr"

dpkg-deb --extract "$DEB" "$TMP/root"
for f in "usr/bin/$NAME" "$HELPER"; do
  [[ -f $TMP/root/$f ]] || continue
  info=$(file -b "$TMP/root/$f")
  [[ $info == *ELF* && $info == *", stripped"* ]] || fail "$f is not a stripped ELF binary: $info"
  # A capable file must not make the loader look in its caller's folders.
  found=$(readelf -d -W "$TMP/root/$f" 2>&1 | grep -E '\((RPATH|RUNPATH)\)') &&
    fail "$f carries a library search path: $found"
done
# The packaged program carries its catalogues: it speaks each shipped
# language (its help) and English where asked for none, and its desktop
# entry names it in each of them.
if [[ -f $TMP/root/usr/bin/$NAME ]]; then
  for row in "C|Show this help and exit." "de_DE.UTF-8|Diese Hilfe anzeigen und beenden." \
    "fr_FR.UTF-8|Afficher cette aide et quitter." "es_ES.UTF-8|Mostrar esta ayuda y salir." \
    "pt_BR.UTF-8|Mostrar esta ajuda e sair." "ru_RU.UTF-8|Показать эту справку и выйти." \
    "zh_CN.UTF-8|显示此帮助并退出。" "ja_JP.UTF-8|このヘルプを表示して終了します。"; do
    locale=${row%%|*}
    help=$(env -u LANGUAGE LC_ALL="$locale" "$TMP/root/usr/bin/$NAME" --help 2>&1)
    [[ $help == *"${row#*|}"* ]] || fail "the packaged program's help in $locale lacks '${row#*|}': $help"
  done
  for lang in de fr es pt_BR ru zh_CN ja; do
    grep -q "^Name\[$lang\]=" "$TMP/root/usr/share/applications/$APP_ID.desktop" ||
      fail "the packaged desktop entry has no Name[$lang]"
  done
fi
# Compressed without a name or a time stamp, so two builds give the same bytes.
for f in "usr/share/man/man1/$NAME.1.gz" "usr/share/doc/$NAME/changelog.gz"; do
  [[ -f $TMP/root/$f ]] || continue
  read -ra header < <(od -An -tu1 -N8 "$TMP/root/$f")
  ((header[3] == 0 && header[4] == 0 && header[5] == 0 && header[6] == 0 && header[7] == 0)) ||
    fail "$f carries a name or a time stamp (header ${header[*]})"
done
gzip -dc "$TMP/root/usr/share/doc/$NAME/changelog.gz" >"$TMP/changelog"
changelog_version=$(dpkg-parsechangelog -l "$TMP/changelog" -S Version 2>&1)
[[ $changelog_version == "$VERSION" ]] || fail "the changelog's newest entry is '$changelog_version', the package $VERSION"

echo "== Post-install step"
dpkg-deb --ctrl-tarfile "$DEB" | tar -tvf - >"$TMP/control-files"
grep -Eq '^-rwxr-xr-x .* \./postinst$' "$TMP/control-files" || fail "no executable postinst: $(cat "$TMP/control-files")"
dpkg-deb --control "$DEB" "$TMP/control-dir"
postinst=$TMP/control-dir/postinst
grep -Eq "setcap cap_net_raw\+ep \"?(\\\$helper|/$HELPER)\"?" "$postinst" || fail "postinst does not grant cap_net_raw+ep"
grep -q "^helper=/$HELPER$" "$postinst" || fail "postinst names another helper than /$HELPER"
# The rule scripts/run.sh applies too, before setcap.
grep -q '^zdr_prober_refusal() {' "$postinst" && grep -q 'zdr_prober_refusal "$helper" 0' "$postinst" ||
  fail "postinst does not check the helper with the grant rule before it grants the capability"
grep -Eq 'chmod|[ug]\+s|setuid\(' "$postinst" && fail "postinst changes a file's mode"
for script in preinst prerm postrm; do
  [[ ! -e $TMP/control-dir/$script ]] || fail "the package has a $script, where dpkg's own work suffices"
done

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "The package's fields and files are as expected."
