#!/usr/bin/env bash
# Builds Qt (qtbase) and libjpeg for x86_64-w64-mingw32 from Debian's own source
# packages, into a cache folder outside the clone, and prints that folder.
# The result is reused while this recipe (this script and scripts/windows/) and
# the Debian versions of the two packages stay the same; a change rebuilds.
#   scripts/windows-toolchain.sh          build if missing, print the folder
#   scripts/windows-toolchain.sh --path   print the folder it would use
# The folder holds qt/ and jpeg/ (installed prefixes) and toolchain.cmake.
set -euo pipefail

LUMRA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE="${LUMRA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumra-windows}"
JOBS="${LUMRA_WINDOWS_JOBS:-$(nproc)}"
TRIPLE=x86_64-w64-mingw32

source "$LUMRA_ROOT/scripts/setup.sh"
lumra_install_packages "${LUMRA_WINDOWS_BUILD_PACKAGES[@]}"

# Target Qt matches the host Qt whose moc, rcc and uic it builds with.
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }
QT_VERSION="$(source_version qt6-base-dev)"
JPEG_VERSION="$(source_version libjpeg62-turbo-dev)"

# Only the modules Lumra links (Core, Gui, Widgets, PrintSupport, Test) and the
# windows, offscreen and minimal platforms. direct2d stays on: without it
# PrintSupport misses a DirectWrite symbol when it links.
QT_OPTIONS=(
    -xplatform win32-g++ -qt-host-path /usr
    -release -shared -nomake examples -nomake tests -no-opengl -no-dbus -no-pkg-config
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml -no-feature-vulkan
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
)
JPEG_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
)
# Raise it when a step below changes what gets built.
RECIPE_REVISION=1

# What decides the result: the options, the steps' revision, our patches and
# the Debian versions. Comments and messages of this script do not.
recipe_key() {
    {
        declare -p QT_OPTIONS JPEG_OPTIONS RECIPE_REVISION
        find "$LUMRA_ROOT/scripts/windows" -type f -name '*.patch' | LC_ALL=C sort | xargs cat
        echo "$QT_VERSION $JPEG_VERSION"
    } | sha256sum | cut -c1-16
}
KEY="$(recipe_key)"
OUT="$CACHE/$KEY"

if [ "${1:-}" = --path ]; then
    echo "$OUT"
    exit 0
fi
if [ -f "$OUT/complete" ]; then
    ln -sfn "$KEY" "$CACHE/current"
    echo "$OUT"
    exit 0
fi

log() { printf '%s windows-toolchain: %s\n' "$(date -u +%H:%M:%S)" "$*" >&2; }
START=$(date +%s)
rm -rf "$OUT"
mkdir -p "$OUT" "$CACHE/src"

# Debian's source packages through apt's own client, with a sources list and
# package lists of our own so the system's apt state is left alone.
fetch_sources() {
    local apt="$CACHE/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    local suite
    : >"$apt/sources.list"
    for suite in bookworm bookworm-updates; do
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" \
            >>"$apt/sources.list"
    done
    local opts=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o Dir::Etc::sourceparts=-
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
    apt-get -qq "${opts[@]}" update
    (cd "$CACHE/src" && apt-get -qq "${opts[@]}" source --download-only \
        "qt6-base=$QT_VERSION" "libjpeg-turbo=$JPEG_VERSION")
}

dsc_of() { echo "$CACHE/src/$1_${2#*:}.dsc"; }
if [ ! -f "$(dsc_of qt6-base "$QT_VERSION")" ] || [ ! -f "$(dsc_of libjpeg-turbo "$JPEG_VERSION")" ]; then
    log "fetching qt6-base $QT_VERSION and libjpeg-turbo $JPEG_VERSION"
    fetch_sources
fi

# Unpacks a source package without Debian's patches, then applies the
# security fixes from its series and the given patches of ours.
unpack() {
    local dsc="$1" dir="$2"
    shift 2
    dpkg-source --no-check --skip-patches -x "$dsc" "$dir" >/dev/null
    local patch
    if [ -f "$dir/debian/patches/series" ]; then
        for patch in $(grep -E '^cve-' "$dir/debian/patches/series" || true); do
            patch -d "$dir" -p1 -s <"$dir/debian/patches/$patch"
        done
    fi
    for patch in "$@"; do
        patch -d "$dir" -p1 -s <"$patch"
    done
}

SRC="$OUT/src"
mkdir -p "$SRC"
log "unpacking"
unpack "$(dsc_of qt6-base "$QT_VERSION")" "$SRC/qtbase" "$LUMRA_ROOT"/scripts/windows/qtbase-*.patch
unpack "$(dsc_of libjpeg-turbo "$JPEG_VERSION")" "$SRC/libjpeg-turbo"

cat >"$OUT/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $TRIPLE-gcc-posix)
set(CMAKE_CXX_COMPILER $TRIPLE-g++-posix)
set(CMAKE_RC_COMPILER $TRIPLE-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$TRIPLE "$OUT/qt" "$OUT/jpeg")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

log "building libjpeg"
cmake -S "$SRC/libjpeg-turbo" -B "$OUT/build-jpeg" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$OUT/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$OUT/jpeg" \
    "${JPEG_OPTIONS[@]}" >"$OUT/jpeg.log" 2>&1
cmake --build "$OUT/build-jpeg" -j "$JOBS" --target install >>"$OUT/jpeg.log" 2>&1

log "configuring Qt"
mkdir -p "$OUT/build-qt"
(cd "$OUT/build-qt" && "$SRC/qtbase/configure" -prefix "$OUT/qt" "${QT_OPTIONS[@]}" \
    -- -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$OUT/toolchain.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$OUT/qt.log" 2>&1
log "building Qt ($JOBS jobs; log: $OUT/qt.log)"
cmake --build "$OUT/build-qt" --parallel "$JOBS" >>"$OUT/qt.log" 2>&1
cmake --install "$OUT/build-qt" >>"$OUT/qt.log" 2>&1
# Qt's own texts (print dialog, message box buttons) are the same files on
# every system: Debian's qt6-translations-l10n.
mkdir -p "$OUT/qt/translations"
cp /usr/share/qt6/translations/qtbase_*.qm "$OUT/qt/translations/"

rm -rf "$OUT/build-qt" "$OUT/build-jpeg" "$SRC"
echo "$(($(date +%s) - START))" >"$OUT/build-seconds"
touch "$OUT/complete"
ln -sfn "$KEY" "$CACHE/current"
# Older recipes' results are of no further use.
find "$CACHE" -mindepth 1 -maxdepth 1 -type d -not -name "$KEY" -not -name src -not -name apt -exec rm -rf {} +
log "done in $(($(date +%s) - START)) s"
echo "$OUT"
