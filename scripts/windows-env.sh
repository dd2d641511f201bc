#!/usr/bin/env bash
# What the Windows build, its tests and its packages share; sourced by
# scripts/windows-test.sh and scripts/windows-package.sh.
#   lumra_windows_build [target...]  the toolchain when missing, then Lumra
#                                     cross-built in build-windows/
#   lumra_wine_prefix                a 64-bit Wine prefix (Windows 10, the fonts
#                                     the language files name) and the variables
#                                     that let Windows programs of the build run
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

LUMRA_WINDOWS_BUILD="${LUMRA_WINDOWS_BUILD:-$LUMRA_ROOT/build-windows}"
LUMRA_MINGW_DLLS=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

lumra_windows_build() {
    lumra_install_packages "${LUMRA_WINDOWS_BUILD_PACKAGES[@]}" "${LUMRA_WINDOWS_RUN_PACKAGES[@]}"
    LUMRA_TOOLCHAIN="$("$LUMRA_ROOT/scripts/windows-toolchain.sh")"
    # The toolchain's folder is part of the cache settings, so a rebuilt
    # toolchain configures the build again.
    if ! grep -qs "^LUMRA_WINDOWS_TOOLCHAIN:PATH=$LUMRA_TOOLCHAIN\$" "$LUMRA_WINDOWS_BUILD/CMakeCache.txt"; then
        rm -rf "$LUMRA_WINDOWS_BUILD/CMakeCache.txt" "$LUMRA_WINDOWS_BUILD/CMakeFiles"
        cmake -S "$LUMRA_ROOT" -B "$LUMRA_WINDOWS_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DLUMRA_WINDOWS_TOOLCHAIN:PATH="$LUMRA_TOOLCHAIN" \
            -DCMAKE_TOOLCHAIN_FILE="$LUMRA_TOOLCHAIN/qt/lib/cmake/Qt6/qt.toolchain.cmake" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DJPEG_ROOT="$LUMRA_TOOLCHAIN/jpeg" -DCMAKE_CROSSCOMPILING_EMULATOR=wine
    fi
    local targets=()
    [ "$#" -gt 0 ] && targets=(--target "$@")
    cmake --build "$LUMRA_WINDOWS_BUILD" "${targets[@]}"
}

# A Unix path as Wine's drive Z: shows it.
lumra_wine_path() {
    printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"
}

lumra_wine_prefix() {
    export WINEPREFIX="${WINEPREFIX:-$LUMRA_WINDOWS_BUILD/wine}"
    export WINEARCH=win64 WINEDEBUG="${WINEDEBUG:--all}"
    # No Mono or Gecko installer dialogs: Lumra needs neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # The DLLs of Qt and of the compiler's runtime; /usr/bin for poppler's
    # programs, which Wine runs as Linux programs for the printing tests.
    local dir wine_path=""
    for dir in "$LUMRA_TOOLCHAIN/qt/bin" "${LUMRA_MINGW_DLLS[@]}" /usr/bin; do
        wine_path+="$(lumra_wine_path "$dir");"
    done
    export WINEPATH="${wine_path%;}"
    # Wine hides the Unix variables that begin with QT_ from Windows programs
    # and hands these on without their WINE prefix. QTest writes to standard
    # error only when told to.
    export WINEQT_FORCE_STDERR_LOGGING=1
    export WINEQT_QPA_FONTDIR="$(lumra_wine_path "$WINEPREFIX/fonts")"
    # Raise the number when the prefix below changes, so that it is made anew.
    if [ ! -f "$WINEPREFIX/lumra-ready-2" ]; then
        echo "Making a Wine prefix in $WINEPREFIX"
        rm -rf "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1
        wineserver -w
        # A new prefix says Windows 7; Lumra is for Windows 10 and later.
        winecfg -v win10 >/dev/null 2>&1
        # The fonts the language files name (Arial) come from their
        # metric-compatible twins, Arabic from DejaVu Sans, and those of Chinese,
        # Korean, Hindi and Amharic from the Noto fonts of their scripts, as on
        # Linux. The
        # windows platform finds them in Windows' font folder through Wine's
        # font replacements and Windows' own font substitutes; the offscreen
        # platform only in QT_QPA_FONTDIR.
        mkdir -p "$WINEPREFIX/fonts"
        local font
        for font in /usr/share/fonts/truetype/liberation2/Liberation{Sans,Serif,Mono}-*.ttf \
            /usr/share/fonts/truetype/dejavu/DejaVu{Sans,Serif,SansMono}{,-Bold}.ttf \
            /usr/share/fonts/opentype/noto/NotoSansCJK-{Regular,Bold}.ttc \
            /usr/share/fonts/truetype/noto/NotoSans{Devanagari,Ethiopic}-{Regular,Bold}.ttf; do
            cp "$font" "$WINEPREFIX/fonts/"
            cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
        done
        local substitutes="HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes"
        local pair
        for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" \
            "Courier New=Liberation Mono" "Segoe UI=Liberation Sans" "Tahoma=Liberation Sans" \
            "Microsoft YaHei=Noto Sans CJK SC" "Malgun Gothic=Noto Sans CJK KR" \
            "Nirmala UI=Noto Sans Devanagari" "Mangal=Noto Sans Devanagari" \
            "Ebrima=Noto Sans Ethiopic" "Nyala=Noto Sans Ethiopic"; do
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /d "${pair#*=}" /f >/dev/null 2>&1
            wine reg add "$substitutes" /v "${pair%%=*}" /d "${pair#*=}" /f >/dev/null 2>&1
        done
        wineserver -w
        touch "$WINEPREFIX/lumra-ready-2"
    fi
}
