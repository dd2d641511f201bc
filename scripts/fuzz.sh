#!/usr/bin/env bash
# ./test.sh --fuzz SECONDS: builds the fuzz targets in build-fuzz/ (clang,
# libFuzzer, ASan, UBSan), replays the saved regressions, then runs each target
# for SECONDS. Fails on any crash, leak, sanitizer report, broken rule, input
# that takes over 5 s or memory over 2 GiB; the input that did it is kept in
# fuzz/findings/<target>/ and can be replayed with build-fuzz/fuzz/fuzz_<target> FILE.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

seconds="${1:-}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: ./test.sh --fuzz SECONDS" >&2
    exit 2
fi

source "$LUMRA_ROOT/scripts/clang.sh"
build="${LUMRA_FUZZ_BUILD:-$LUMRA_ROOT/build-fuzz}"
lumra_clang_setup "$build" \
    "-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
    "-fsanitize=address,undefined" -DBUILD_TESTING=OFF -DLUMRA_FUZZ=ON
cmake --build "$build" --target fuzz_targets

fuzz="$LUMRA_ROOT/fuzz"
declare -A dictionary=([inistore]=ini [langfile]=ini [collector]=pas [jpeg]=jpeg)
declare -A shipped=([inistore]="$LUMRA_ROOT/languages/*.lng" [langfile]="$LUMRA_ROOT/languages/*.lng"
                    [collector]="" [jpeg]="$LUMRA_ROOT/resources/*.jpg")
passed=0
failed=0
summary=()
for target in inistore langfile collector jpeg; do
    binary="$build/fuzz/fuzz_$target"
    corpus="$build/corpus/$target"
    findings="$fuzz/findings/$target"
    log="$build/fuzz_$target.log"
    mkdir -p "$corpus" "$findings"
    # The shipped files seed the corpus; new finds of earlier runs stay in it.
    for file in ${shipped[$target]}; do
        cp -n "$file" "$corpus/" 2>/dev/null || true
    done
    ok=1
    regressions=("$fuzz/regressions/$target"/*)
    if [ -e "${regressions[0]}" ]; then
        if ! "$binary" -timeout=5 -rss_limit_mb=2048 "${regressions[@]}" >"$log.replay" 2>&1; then
            tail -n 60 "$log.replay"
            echo "fuzz_$target: a saved regression fails again (log: $log.replay)"
            ok=0
        fi
    fi
    if [ "$ok" = 1 ]; then
        echo "fuzz_$target: ${seconds}s"
        if ! "$binary" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
            -malloc_limit_mb=2048 -dict="$fuzz/dict/${dictionary[$target]}.dict" \
            -artifact_prefix="$findings/" -print_final_stats=1 \
            "$corpus" "$fuzz/seeds/$target" >"$log" 2>&1; then
            tail -n 80 "$log"
            echo "fuzz_$target FAILED; the input is kept in $findings/ (log: $log)"
            ok=0
        fi
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" 2>/dev/null | tail -n1)"
    speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" 2>/dev/null | tail -n1)"
    if [ "$ok" = 1 ]; then
        passed=$((passed + 1))
        summary+=("fuzz_$target: ${runs:-?} runs, ${speed:-?} per second, no finding")
    else
        failed=$((failed + 1))
        summary+=("fuzz_$target: FAILED after ${runs:-?} runs")
    fi
done
printf '%s\n' "${summary[@]}"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
