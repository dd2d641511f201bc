#!/usr/bin/env bash
# ./test.sh --sanitize [ctest arguments]: the whole test suite built with clang
# under AddressSanitizer (leak checks on) and UndefinedBehaviorSanitizer in
# build-sanitize/, then run. Any report fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$LUMRA_ROOT/scripts/clang.sh"

build="${LUMRA_SANITIZE_BUILD:-$LUMRA_ROOT/build-sanitize}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
lumra_clang_setup "$build" "$sanitizers" "$sanitizers"
cmake --build "$build"
cd "$build"
ctest --output-on-failure --timeout 900 "$@"
