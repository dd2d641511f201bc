#!/usr/bin/env bash
# Installs what is missing, builds Lumra and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Lumra needs a graphical display: start it from a desktop session, or without one run: xvfb-run ./run.sh" >&2
    exit 1
fi
lumra_install
lumra_build lumra lumra_languages
exec "$LUMRA_BUILD/bin/lumra" "$@"
