#!/usr/bin/env bash
# Builds the benchmarks in their own Release folder (build-bench/) and runs
# every benchmark program there; each prints its own summary at the end.
# Extra arguments go to every program (for example --benchmark_filter=Load).
#   scripts/bench.sh --wine   only the start-up times, of the Windows build under Wine
set -euo pipefail
wine=0
if [ "${1:-}" = "--wine" ]; then
    wine=1
    shift
fi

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

if [ "$wine" = 1 ]; then
    source "$LUMRA_ROOT/scripts/windows-env.sh"
    lumra_windows_build lumra startup_bare_label lumra_languages
    lumra_wine_prefix
    # One Wine server for all the starts, as on a desktop where Wine already runs.
    wineserver -p
    exec "$LUMRA_BUILD/bench/bench_startup" --wine="$LUMRA_WINDOWS_BUILD" "$@"
fi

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
