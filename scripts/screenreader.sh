#!/usr/bin/env bash
# Takes a whole test with the keyboard while Debian's screen reader Orca listens,
# under its own X server, and fails unless Orca spoke what a blind user needs
# (tests/screenreader/orca_road.py). What Orca said is kept in build/screen-reader/.
#   ./test.sh --screen-reader [LANGUAGE]   LANGUAGE: a language file without .lng, English if left out
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
lumra_install
lumra_install_packages "${LUMRA_SCREEN_READER_PACKAGES[@]}"
lumra_build lumra lumra_languages
# pyatspi is Debian's own: the system Python, whatever python3 is first on the path.
exec timeout --kill-after=30 900 /usr/bin/python3 "$LUMRA_ROOT/tests/screenreader/orca_road.py" \
    "$LUMRA_BUILD/bin/lumra" "$LUMRA_BUILD/screen-reader" "$@"
