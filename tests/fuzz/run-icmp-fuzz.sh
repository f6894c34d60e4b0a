#!/usr/bin/env bash
# Builds one of the wire fuzzers with clang (the main build uses g++, which
# has no libFuzzer) over the sources of src/wire, and runs it for a bounded
# time from the fixture seeds. Exits 77, which ctest reports as skipped, when
# clang or its fuzzer runtime is not installed.
#
# usage: run-icmp-fuzz.sh SOURCE-ROOT WORK-DIR FUZZER SEED-WRITER SEED-KIND QT-INCLUDE-DIRS QT-CORE-LIBRARY SECONDS
#   FUZZER: the target's source in tests/fuzz, without .cpp (IcmpClassifyFuzz, PingDatagramFuzz,
#           Icmpv6ClassifyFuzz, Icmpv6DatagramFuzz)
set -euo pipefail

src=$1 work=$2 name=$3 seed_writer=$4 seed_kind=$5 qt_includes=$6 qt_core=$7 seconds=$8

CXX=${ZDR_FUZZ_CXX:-clang++}
if ! command -v "$CXX" >/dev/null 2>&1; then
  echo "SKIP: $CXX not found; install clang and libclang-rt-14-dev (scripts/install-deps.sh)"
  exit 77
fi

mkdir -p "$work"
flags=(-std=c++20 -O1 -g -fPIC -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

# A fuzzer that does not even link means the runtime is missing, not a fault
# of ours.
probe=$work/probe.cpp
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' >"$probe"
if ! "$CXX" "${flags[@]}" "$probe" -o "$work/probe" 2>"$work/probe.log"; then
  echo "SKIP: $CXX cannot link a libFuzzer target (libclang-rt-14-dev missing?):"
  cat "$work/probe.log"
  exit 77
fi

# The wire layer is plain C++ and all of it goes in; Qt Core only for what
# a fuzzer itself uses.
sources=("$src/tests/fuzz/$name.cpp" "$src"/src/wire/*.cpp)
fuzzer=$work/$name
rebuild=0
[[ -x $fuzzer ]] || rebuild=1
for f in "${sources[@]}" "$src"/src/wire/*.h; do
  [[ $f -nt $fuzzer ]] && rebuild=1
done
if ((rebuild)); then
  includes=(-I"$src/src")
  IFS=: read -r -a qt_dirs <<<"$qt_includes"
  for d in "${qt_dirs[@]}"; do includes+=(-isystem "$d"); done
  echo "== Building $fuzzer"
  "$CXX" "${flags[@]}" -DQT_CORE_LIB "${includes[@]}" "${sources[@]}" "$qt_core" \
    -Wl,-rpath,"$(dirname "$qt_core")" -o "$fuzzer"
fi

seeds=$work/seeds
corpus=$work/corpus
rm -rf "$seeds" "$corpus"
mkdir -p "$corpus"
"$seed_writer" "$seed_kind" "$seeds"
echo "== Fuzzing for ${seconds}s from $(ls "$seeds" | wc -l) seeds"
# New inputs go to corpus/; crashes leave their input in the work dir.
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1100 \
  -print_final_stats=1 -artifact_prefix="$work/" "$corpus" "$seeds"
