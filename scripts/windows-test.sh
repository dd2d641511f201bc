#!/usr/bin/env bash
# ./test.sh --windows [ctest arguments]: builds the toolchain when missing,
# cross-builds Lumra and the whole test suite for Windows in build-windows/,
# and runs the suite under 64-bit Wine, headless (offscreen platform). Then the
# road of a person through the real windows with Windows' own platform on an X
# server, and the packages with a silent install, start and uninstall.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows-env.sh"

lumra_windows_build
lumra_wine_prefix

cd "$LUMRA_WINDOWS_BUILD"
status=0
# A fresh prefix and Qt's first start in it take a while under Wine.
ctest --output-on-failure --timeout 600 "$@" || status=$?
wineserver -w

# The same road with the windows platform: real Windows windows on an X server.
# Wine must not be shared between runs with and without a display.
echo "The road of a person with the windows platform on an X server:"
if WINEQT_QPA_PLATFORM=windows xvfb-run -a -s "-screen 0 1280x1024x24" \
    wine tests/tst_road.exe; then
    echo "road: passed"
else
    echo "road: FAILED"
    status=1
fi
wineserver -w

"$LUMRA_ROOT/scripts/windows-package.sh" --check || status=1
exit "$status"
