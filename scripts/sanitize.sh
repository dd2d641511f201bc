#!/usr/bin/env bash
# ./test.sh --sanitize [ctest arguments]: the whole test suite built with clang
# under AddressSanitizer (leak checks on) and UndefinedBehaviorSanitizer in
# build-sanitize/, then run. Any report fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
lumra_install
lumra_install "${LUMRA_SANITIZER_PACKAGES[@]}"

build="${LUMRA_SANITIZE_BUILD:-$LUMRA_ROOT/build-sanitize}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
flags="$sanitizers -fno-omit-frame-pointer -O1 -g"
if [ ! -f "$build/build.ninja" ]; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    CC=clang-14 CXX=clang++-14 cmake -S "$LUMRA_ROOT" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers"
fi
cmake --build "$build"

source "$LUMRA_ROOT/scripts/sanitizer-options.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --timeout 900 "$@"
