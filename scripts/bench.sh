#!/usr/bin/env bash
# Builds the benchmarks in their own Release folder (build-bench/) and runs
# every benchmark program there; each prints its own summary at the end.
# Extra arguments go to every program (for example --benchmark_filter=Load).
set -euo pipefail

LUMRA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUMRA_BUILD="${LUMRA_BENCH_BUILD:-$LUMRA_ROOT/build-bench}"
source "$LUMRA_ROOT/scripts/setup.sh"
lumra_install
lumra_install_bench

if [ ! -f "$LUMRA_BUILD/build.ninja" ]; then
    launcher=()
    command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$LUMRA_ROOT" -B "$LUMRA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DLUMRA_BENCHMARKS=ON -DBUILD_TESTING=OFF "${launcher[@]}"
fi
cmake --build "$LUMRA_BUILD"

export QT_QPA_PLATFORM=offscreen
# Medians of interleaved rounds, so the ratios compare runs under the same load.
ROUNDS=(--benchmark_repetitions="${LUMRA_BENCH_ROUNDS:-5}"
        --benchmark_enable_random_interleaving=true
        --benchmark_report_aggregates_only=true)
status=0
for program in "$LUMRA_BUILD"/bench/bench_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    echo "=== $(basename "$program")"
    "$program" "${ROUNDS[@]}" "$@" || status=1
done
exit "$status"
