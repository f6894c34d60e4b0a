#!/usr/bin/env bash
# Builds the benchmarks in a Release tree of their own (build/bench, the bench
# preset) and runs them; prints the machine and a table of ratios against
# baselines measured in the same run. Options go to the benchmark program:
#   --reps N            repetitions of each measure (default 7; medians)
#   --items 1,2,3,4,5,6,7 which measures to run
# Items 1 and 2 send echoes to 127.0.0.1 and need root (raw sockets and a
# network namespace of their own); without it they are skipped. Item 6 runs
# traces and pings in a lab of namespaces, with a slow name server of its
# own, and needs root too. Item 7 runs a trace of 100 hops on the simulated
# network with the chart window open and closed. A figure past its target is
# reported, never a failure: the exit status says only whether the
# benchmarks could be built and run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

BUILD=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
"$BUILD/bin/zdr_bench" "$@" 2> >(grep -Ev "^(QStandardPaths:|This plugin does not support)" >&2)
