#!/usr/bin/env bash
# Which prober files may be given cap_net_raw: the rule scripts/run.sh and
# the package's post-install step share (scripts/prober-grant-check.sh), as
# a table of files laid out in a scratch folder, each granted or refused
# with its reason. Only the decision runs: nothing calls setcap.
#
#   grant_decision_test.sh <check script> <built prober> <program with RUNPATH>
#                          <program with an empty RUNPATH> <program with RPATH>
set -uo pipefail

CHECK=$1
PROBER=$2
RUNPATH=$3
EMPTY_RUNPATH=$4
RPATH=$5
ME=$(id -u)
OTHER=65534

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
chmod 755 "$TMP"

# Lays out case <name>: a folder $TMP/<name>/a/b holding the file as
# "prober", then applies the case's change. Prints the path to check.
lay_out() {
  local name=$1 source=$2 change=$3 dir=$TMP/$1/a/b
  mkdir -p "$dir"
  chmod 755 "$TMP/$name" "$TMP/$name/a" "$dir"
  if [[ $source == text ]]; then
    echo "#!/bin/sh" >"$dir/prober"
  else
    cp "$source" "$dir/prober"
  fi
  chmod 755 "$dir/prober"
  local file=$dir/prober
  case $change in
  none) ;;
  file-g+w) chmod 775 "$file" ;;
  file-o+w) chmod 757 "$file" ;;
  folder-o+w) chmod 777 "$dir" ;;
  folder-g+w) chmod 775 "$dir" ;;
  ancestor-o+w) chmod 777 "$TMP/$name/a" ;;
  ancestor-sticky) chmod 1777 "$TMP/$name/a" ;;
  file-foreign) chown "$OTHER" "$file" ;;
  folder-foreign) chown "$OTHER" "$dir" ;;
  link-in-writable-folder)
    mkdir -p "$TMP/$name/open" && chmod 777 "$TMP/$name/open"
    ln -s "$file" "$TMP/$name/open/prober"
    file=$TMP/$name/open/prober
    ;;
  missing) rm "$file" ;;
  folder-as-file)
    rm "$file" && mkdir "$file"
    ;;
  esac
  echo "$file"
}

# Name | file | change | needs root (chown) | expected: granted, or an
# extended regular expression for the refusal.
cases=(
  "clean|$PROBER|none|0|granted"
  "in a sticky folder others may write to|$PROBER|ancestor-sticky|0|granted"
  "through a link in a folder others may write to|$PROBER|link-in-writable-folder|0|granted"
  "RUNPATH|$RUNPATH|none|0|carries a library search path \(RUNPATH\).*Build it without RPATH and RUNPATH"
  "RUNPATH of empty entries|$EMPTY_RUNPATH|none|0|carries a library search path \(RUNPATH\).*an empty entry is their current folder"
  "RPATH|$RPATH|none|0|carries a library search path \(RPATH\)"
  "group-writable file|$PROBER|file-g+w|0|^file .*/prober may be written by others than its owner \(mode 775\).*Remove the write permission"
  "world-writable file|$PROBER|file-o+w|0|^file .*/prober may be written by others than its owner \(mode 757\)"
  "writable folder|$PROBER|folder-o+w|0|^folder .*/a/b may be written by others than its owner \(mode 777\)"
  "group-writable folder|$PROBER|folder-g+w|0|^folder .*/a/b may be written by others than its owner \(mode 775\)"
  "writable folder above|$PROBER|ancestor-o+w|0|^folder .*/a may be written by others than its owner \(mode 777\)"
  "file of another user|$PROBER|file-foreign|1|^file .*/prober belongs to user $OTHER.*only root or user $ME may own it"
  "folder of another user|$PROBER|folder-foreign|1|^folder .*/a/b belongs to user $OTHER"
  "not a program|text|none|0|is not an ELF program"
  "missing|$PROBER|missing|0|does not exist"
  "a folder|$PROBER|folder-as-file|0|is not a regular file"
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name source change root expected <<<"$entry"
  echo "== $name"
  if ((root)) && ((ME != 0)); then
    echo "  skipped: needs root, to give a file to another user"
    continue
  fi
  slug=${name// /-}
  file=$(lay_out "$slug" "$source" "$change")
  # Under set -e, as the package's post-install step runs it.
  says=$(sh -ec '. "$1"; zdr_prober_refusal "$2" "$3"' sh "$CHECK" "$file" "$ME")
  status=$?
  echo "  status $status: ${says:-(nothing)}"
  if [[ $expected == granted ]]; then
    [[ $status -eq 0 && -z $says ]] && continue
  else
    [[ $status -eq 1 && $says =~ $expected ]] && continue
  fi
  echo "  FAIL: expected ${expected/#granted/granted, silently}"
  failures=$((failures + 1))
done

if ((failures)); then
  echo "$failures case(s) differ"
  exit 1
fi
echo "Each prober file is granted or refused as it should be."
