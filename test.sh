#!/usr/bin/env bash
# Installs what is missing, builds Lumra and runs the whole test suite headless.
#   ./test.sh [ctest arguments]             the suite, in build/
#   ./test.sh --sanitize [ctest arguments]  the suite under ASan and UBSan, in build-sanitize/
#   ./test.sh --fuzz SECONDS                each fuzz target for SECONDS, in build-fuzz/
#   ./test.sh --screen-reader               a whole test taken by keyboard while Orca listens
#   ./test.sh --windows [ctest arguments]   the suite cross-built for Windows and run under
#                                           Wine, in build-windows/, then the packages
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
case "${1:-}" in
--sanitize) shift; exec "$LUMRA_ROOT/scripts/sanitize.sh" "$@" ;;
--fuzz) shift; exec "$LUMRA_ROOT/scripts/fuzz.sh" "$@" ;;
--screen-reader) shift; exec "$LUMRA_ROOT/scripts/screenreader.sh" "$@" ;;
--windows) shift; exec "$LUMRA_ROOT/scripts/windows-test.sh" "$@" ;;
esac
lumra_install
# The benchmarks are built with the suite, so a change that breaks them shows.
lumra_install_bench
LUMRA_CONFIGURE=(-DLUMRA_BENCHMARKS=ON)
lumra_build
export QT_QPA_PLATFORM=offscreen
cd "$LUMRA_BUILD"
ctest --output-on-failure --timeout 300 "$@"
