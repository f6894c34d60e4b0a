#!/usr/bin/env bash
# Builds the raw-socket helper's request fuzzer with clang (the main build
# uses g++, which has no libFuzzer) over the helper's request loop, and runs
# it for a bounded time from seeds written here: the two well-formed
# requests and near misses. Exits 77, which ctest reports as skipped, when
# clang or its fuzzer runtime is not installed.
#
# usage: run-helper-fuzz.sh SOURCE-ROOT WORK-DIR SECONDS
set -euo pipefail

src=$1 work=$2 seconds=$3
name=HelperRequestFuzz

CXX=${ZDR_FUZZ_CXX:-clang++}
if ! command -v "$CXX" >/dev/null 2>&1; then
  echo "SKIP: $CXX not found; install clang and libclang-rt-14-dev (scripts/install-deps.sh)"
  exit 77
fi

mkdir -p "$work"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

probe=$work/probe.cpp
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' >"$probe"
if ! "$CXX" "${flags[@]}" "$probe" -o "$work/probe" 2>"$work/probe.log"; then
  echo "SKIP: $CXX cannot link a libFuzzer target (libclang-rt-14-dev missing?):"
  cat "$work/probe.log"
  exit 77
fi

# The helper's request loop is plain C++ over the C library: no Qt.
sources=("$src/tests/helper/$name.cpp" "$src/src/helper/ZdrHelperServe.cpp")
fuzzer=$work/$name
rebuild=0
[[ -x $fuzzer ]] || rebuild=1
for f in "${sources[@]}" "$src"/src/helper/*.h; do
  [[ $f -nt $fuzzer ]] && rebuild=1
done
if ((rebuild)); then
  echo "== Building $fuzzer"
  "$CXX" "${flags[@]}" -I"$src/src" "${sources[@]}" -o "$fuzzer"
fi

seeds=$work/seeds
corpus=$work/corpus
rm -rf "$seeds" "$corpus"
mkdir -p "$seeds" "$corpus"
printf 'ZDRq\001\001\002\001' >"$seeds/ipv4"
printf 'ZDRq\001\001\012\010' >"$seeds/ipv6-most"
printf 'ZDRq\001\001\002\011' >"$seeds/too-many"
printf 'ZDRq\001\001\002\000' >"$seeds/none"
printf 'ZDRq\001\002\002\001' >"$seeds/unknown-kind"
printf 'ZDRq\001\001\021\001' >"$seeds/packet-family"
printf 'ZDRq\001\001\002' >"$seeds/short"
printf 'ZDRq\001\001\002\001\000' >"$seeds/long"
printf 'ZDRr\001\000\000\000' >"$seeds/a-reply"
echo "== Fuzzing for ${seconds}s from $(ls "$seeds" | wc -l) seeds"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=64 \
  -print_final_stats=1 -artifact_prefix="$work/" "$corpus" "$seeds"
