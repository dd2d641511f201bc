#!/usr/bin/env bash
# Installs what is missing, builds Lumra's Debian package in ./build
# (lumra_<version>_<arch>.deb) and checks it with lintian.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
LUMRA_PACKAGES+=("${LUMRA_PACKAGING_PACKAGES[@]}")
lumra_install
lumra_build
cmake --build "$LUMRA_BUILD" --target package
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$LUMRA_BUILD/CMakeCache.txt")"
deb="$LUMRA_BUILD/lumra_${version}_$(dpkg --print-architecture).deb"
lintian --fail-on error "$deb"
echo "Built and checked: $deb"
