#!/usr/bin/env bash
# Installs what Lumra needs to build and test (only what is missing), then
# configures and builds it in ./build. Sourced by run.sh and test.sh.
set -euo pipefail

LUMRA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUMRA_BUILD="${LUMRA_BUILD:-$LUMRA_ROOT/build}"

LUMRA_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-translations-l10n
    libjpeg-dev libfontconfig-dev
    fonts-liberation2 fontconfig
    # Arial's metric twin has no Arabic; Qt falls back to DejaVu Sans for it.
    fonts-dejavu-core
    # The free fonts that stand in for the Windows families of the Chinese,
    # Korean, Hindi and Amharic files (platform/FontAliases.cpp).
    fonts-noto-cjk fonts-noto-core
    poppler-utils
    desktop-file-utils appstream
    # The spelling test: hunspell with Debian's dictionary for each shipped language.
    hunspell hunspell-ar hunspell-de-de hunspell-en-gb hunspell-es hunspell-fr hunspell-id
    hunspell-nl hunspell-pt-br hunspell-ru hunspell-sw
    hunspell-it hunspell-ko hunspell-pl hunspell-ro hunspell-uk hunspell-vi hunspell-hi myspell-tl
)

# Only for building and checking the Debian package (scripts/package.sh).
LUMRA_PACKAGING_PACKAGES=(dpkg-dev file lintian)

# Only for the benchmarks (scripts/bench.sh): Google Benchmark, the two INI
# libraries that the language-file loading is compared with, and the X server
# and xcb headers with which bench_startup sees the first window mapped.
LUMRA_BENCH_PACKAGES=(
    libbenchmark-dev libsimpleini-dev libinih-dev
    xvfb libxcb1-dev
)

# Only for the Windows build (scripts/windows-toolchain.sh, ./test.sh --windows):
# the MinGW-w64 compilers, the tools that unpack Debian's source packages, and
# the host Qt whose moc, rcc and uic the cross-built Qt uses.
LUMRA_WINDOWS_BUILD_PACKAGES=(
    g++-mingw-w64-x86-64-posix dpkg-dev patch xz-utils perl cmake ninja-build
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libjpeg62-turbo-dev
)

# Only for running and packaging the Windows build: 64-bit Wine, an X server
# for the windows platform, NSIS, zip, and the fonts the language files name.
LUMRA_WINDOWS_RUN_PACKAGES=(
    wine wine64 xvfb xauth nsis zip unzip fonts-liberation2 fonts-dejavu-core
    fonts-noto-cjk fonts-noto-core
)

# Clang with its sanitizer and libFuzzer runtimes and the symbolizer, for
# ./test.sh --sanitize and --fuzz only.
LUMRA_SANITIZER_PACKAGES=(clang-14 libclang-rt-14-dev llvm-14)

# Only for ./test.sh --screen-reader: Debian's screen reader Orca with the
# accessibility bus and its Python bindings, a session bus, a window manager, an
# X server and a keyboard driver.
LUMRA_SCREEN_READER_PACKAGES=(
    orca at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus openbox xvfb xdotool
)

# lumra_missing_packages [package...]: of the given ones (default LUMRA_PACKAGES).
lumra_missing_packages() {
    local pkg status
    [ "$#" -gt 0 ] || set -- "${LUMRA_PACKAGES[@]}"
    for pkg in "$@"; do
        status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
        [ "$status" = "installed" ] || printf '%s\n' "$pkg"
    done
}

# lumra_install [package...]: the given packages (default LUMRA_PACKAGES), if missing.
lumra_install() {
    if [ "$#" -gt 0 ]; then
        lumra_install_packages "$@"
    else
        lumra_install_packages "${LUMRA_PACKAGES[@]}"
    fi
}

lumra_install_bench() {
    lumra_install_packages "${LUMRA_BENCH_PACKAGES[@]}"
}

lumra_install_packages() {
    local missing
    mapfile -t missing < <(lumra_missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # Waits for another package manager (an update running in the background)
    # instead of failing at once; apt's lock timeout does not cover the lists
    # that an update writes, so that one is tried again for up to ten minutes.
    local tries=0
    until "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq \
        -o DPkg::Lock::Timeout=600; do
        tries=$((tries + 1))
        [ "$tries" -lt 60 ] || return 1
        sleep 10
    done
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${missing[@]}"
}

# lumra_build [target...]: everything, or only the given targets.
# Cache settings (-DNAME=VALUE) that lumra_build configures with; a build
# folder that lacks one of them is configured again.
LUMRA_CONFIGURE=()

lumra_build() {
    local setting stale=0
    [ -f "$LUMRA_BUILD/build.ninja" ] || stale=1
    for setting in "${LUMRA_CONFIGURE[@]}"; do
        grep -q "^${setting#-D}" <(sed 's/:[A-Z]*=/=/' "$LUMRA_BUILD/CMakeCache.txt" 2>/dev/null) || stale=1
    done
    if [ "$stale" = 1 ]; then
        cmake -S "$LUMRA_ROOT" -B "$LUMRA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            "${LUMRA_CONFIGURE[@]}"
    fi
    local targets=()
    [ "$#" -gt 0 ] && targets=(--target "$@")
    cmake --build "$LUMRA_BUILD" "${targets[@]}"
}
