#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: once
# in a plain build, once under AddressSanitizer and UndefinedBehaviorSanitizer;
# then builds the fuzzers with clang and runs each for a short while. The
# builds are the presets of CMakePresets.json (build/release, build/asan,
# build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

JOBS=$(nproc)

echo "== Plain build"
cmake --preset release
cmake --build --preset release -j "$JOBS"
ctest --preset release -j "$JOBS"

echo "== Sanitizer build (ASan, LSan, UBSan)"
cmake --preset asan
cmake --build --preset asan -j "$JOBS"
ctest --preset asan -j "$JOBS"

echo "== Fuzzers (clang, libFuzzer)"
cmake --preset fuzz
cmake --build --preset fuzz -j "$JOBS"
ctest --preset fuzz -j "$JOBS"
