#!/usr/bin/env bash
# Builds the prober's two fuzzers with clang (the main build uses g++,
# which has no libFuzzer), its request reader and its answer matcher, and
# runs each for a bounded time from seeds written here: requests from the
# hostile table and answers of the matcher's. Exits 77, which ctest reports as skipped, when
# clang or its fuzzer runtime is not installed.
#
# usage: run-helper-fuzz.sh SOURCE-ROOT WORK-DIR SECONDS
set -euo pipefail

src=$1 work=$2 seconds=$3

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

# The packet codec, the prober's messages and matcher included, is plain
# C++ over the C library: no Qt.
wire=("$src"/src/wire/*.cpp)
for name in HelperRequestFuzz HelperMatchFuzz; do
  fuzzer=$work/$name
  rebuild=0
  [[ -x $fuzzer ]] || rebuild=1
  for f in "$src/tests/helper/$name.cpp" "${wire[@]}" "$src"/src/wire/*.h; do
    [[ $f -nt $fuzzer ]] && rebuild=1
  done
  if ((rebuild)); then
    echo "== Building $fuzzer"
    "$CXX" "${flags[@]}" -I"$src/src" "$src/tests/helper/$name.cpp" "${wire[@]}" -o "$fuzzer"
  fi
done

# Seeds: the tables' requests and answers, written by the prober's own code
# through a tiny program would need the build; these are the same bytes.
seeds=$work/seeds
rm -rf "$seeds" "$work"/corpus-*
mkdir -p "$seeds/request" "$seeds/match" "$work/corpus-request" "$work/corpus-match"
request() { # family ttl dest(16 bytes as octal escapes) type code
  printf "ZDRp\002\\$1\\$2\000\000\000\000\001\013\270\000\000$3\\$4\\$5%052d" 0
}
v4_loop='\177\000\000\001\000\000\000\000\000\000\000\000\000\000\000\000'
v6_loop='\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\001'
bcast='\377\377\377\377\000\000\000\000\000\000\000\000\000\000\000\000'
request 004 100 "$v4_loop" 010 000 | head -c 84 >"$seeds/request/ipv4"
request 006 001 "$v6_loop" 200 000 | head -c 84 >"$seeds/request/ipv6"
request 004 000 "$v4_loop" 010 000 | head -c 84 >"$seeds/request/ttl-0"
request 004 100 "$v4_loop" 015 000 | head -c 84 >"$seeds/request/type-13"
request 004 100 "$v4_loop" 010 001 | head -c 84 >"$seeds/request/code-1"
request 004 100 "$bcast" 010 000 | head -c 84 >"$seeds/request/broadcast"
request 005 100 "$v4_loop" 010 000 | head -c 84 >"$seeds/request/family-5"
request 004 100 "$v4_loop" 010 000 | head -c 40 >"$seeds/request/short"
printf 'ZDRa\002\004\000\000\000\000\000\001\100\004\000\034%032d' 0 | head -c 48 >"$seeds/request/answer-header"
# Matcher seeds: an echo reply and a time-exceeded quoting the probe, IPv4.
reply='\000\105\000\000\110\000\000\000\000\100\001\000\000\306\022\001\002\306\022\000\001'
printf "$reply"'\000\000\000\000\253\315\115\000' >"$seeds/match/ipv4-reply"
printf '\001\201\000\000\000\253\315\115\000' >"$seeds/match/ipv6-reply"

for name in HelperRequestFuzz HelperMatchFuzz; do
  kind=$([[ $name == HelperRequestFuzz ]] && echo request || echo match)
  echo "== Fuzzing $name for ${seconds}s from $(ls "$seeds/$kind" | wc -l) seeds"
  "$work/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1400 \
    -print_final_stats=1 -artifact_prefix="$work/$name-" "$work/corpus-$kind" "$seeds/$kind"
done
