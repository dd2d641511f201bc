#!/usr/bin/env bash
# Installs what is missing, builds Lumra and runs the whole test suite headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
lumra_install
lumra_build
export QT_QPA_PLATFORM=offscreen
cd "$LUMRA_BUILD"
ctest --output-on-failure --timeout 300 "$@"
