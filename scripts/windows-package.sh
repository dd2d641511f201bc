#!/usr/bin/env bash
# Makes the two Windows packages in build-windows/:
#   Lumra-<version>-win64.zip    unzip and run Lumra.exe
#   Lumra-<version>-setup.exe    an installer for the current user (NSIS)
#   scripts/windows-package.sh           build both
#   scripts/windows-package.sh --check   build both, then install silently under
#                                        Wine, start the installed program,
#                                        uninstall silently and check what is left
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows-env.sh"

lumra_windows_build lumra
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$LUMRA_WINDOWS_BUILD/CMakeCache.txt")"
NAME="Lumra-$VERSION-win64"
OUT="$LUMRA_WINDOWS_BUILD/package"
DIR="$OUT/$NAME"
QT="$LUMRA_TOOLCHAIN/qt"
OBJDUMP=x86_64-w64-mingw32-objdump
STRIP=x86_64-w64-mingw32-strip

rm -rf "$OUT"
cmake --install "$LUMRA_WINDOWS_BUILD" --prefix "$DIR" >/dev/null

# The plugins Lumra loads: Windows' platform and style; images it reads
# itself. Qt finds them and its translations beside the program (qt.conf).
mkdir -p "$DIR/plugins/platforms" "$DIR/plugins/styles" "$DIR/translations"
cp "$QT/plugins/platforms/qwindows.dll" "$DIR/plugins/platforms/"
cp "$QT"/plugins/styles/*.dll "$DIR/plugins/styles/"
cp "$QT"/translations/qtbase_*.qm "$DIR/translations/"
printf '[Paths]\nPrefix = .\n' >"$DIR/qt.conf"

# The DLLs, found by following each file's imports; Windows' own are left out.
dll_folders=("$QT/bin" "${LUMRA_MINGW_DLLS[@]}")
find_dll() {
    local folder
    for folder in "${dll_folders[@]}"; do
        [ -f "$folder/$1" ] && { echo "$folder/$1"; return 0; }
    done
    return 0 # one of Windows' own
}
pending=("$DIR/Lumra.exe" "$DIR"/plugins/*/*.dll)
while [ "${#pending[@]}" -gt 0 ]; do
    file="${pending[0]}"
    pending=("${pending[@]:1}")
    while read -r dll; do
        [ -f "$DIR/$dll" ] && continue
        source_dll="$(find_dll "$dll")"
        [ -n "$source_dll" ] || continue
        cp "$source_dll" "$DIR/$dll"
        pending+=("$DIR/$dll")
    done < <("$OBJDUMP" -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
find "$DIR" -iname '*.dll' -o -iname '*.exe' | while read -r binary; do
    "$STRIP" --strip-unneeded "$binary"
done

(cd "$OUT" && zip -qr9 "$NAME.zip" "$NAME")

# The installer removes exactly the files it put there, deepest folder first.
(
    cd "$DIR"
    find . -type f | sed 's#^\./##; s#/#\\#g; s#.*#    Delete "$INSTDIR\\&"#'
    find . -mindepth 1 -type d | sort -r | sed 's#^\./##; s#/#\\#g; s#.*#    RMDir "$INSTDIR\\&"#'
) >"$OUT/uninstall-files.nsh"
makensis -V2 -DVERSION="$VERSION" -DSOURCE="$DIR" -DFILES="$OUT/uninstall-files.nsh" \
    -DICON="$LUMRA_ROOT/resources/icons/lumra.ico" -DLICENSE="$LUMRA_ROOT/LICENSE" \
    -DOUTFILE="$OUT/Lumra-$VERSION-setup.exe" "$LUMRA_ROOT/dist/windows/Lumra.nsi"

echo "$(du -h "$OUT/$NAME.zip" | cut -f1)  $OUT/$NAME.zip"
echo "$(du -h "$OUT/Lumra-$VERSION-setup.exe" | cut -f1)  $OUT/Lumra-$VERSION-setup.exe"

[ "${1:-}" = --check ] || exit 0

# A silent install, a start of the installed copy and a silent uninstall, in
# the test prefix, with nothing of the build on the DLL path: the installed
# folder must be complete by itself.
lumra_wine_prefix
unset WINEPATH
echo "Installing silently under Wine"
check() { if "$@"; then :; else echo "install check FAILED: $*"; exit 1; fi; }
windows_folder() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
installed="$(winepath -u "$(windows_folder LOCALAPPDATA)\\Programs\\Lumra" 2>/dev/null)"
roaming="$(winepath -u "$(windows_folder APPDATA)" 2>/dev/null)"
menu="$roaming/Microsoft/Windows/Start Menu/Programs/Lumra.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumra'

wine "$OUT/Lumra-$VERSION-setup.exe" /S
wineserver -w
check test -f "$installed/Lumra.exe"
check test -f "$installed/Uninstall.exe"
check test -f "$menu"
check wine reg query "$uninstall_key" /v UninstallString
version="$(wine "$installed/Lumra.exe" --version | tr -d '\r')"
check test "$version" = "Lumra $VERSION"
# The user's own language files and template stay when Lumra goes.
mkdir -p "$roaming/Lumra/languages"
echo '[Language]' >"$roaming/Lumra/languages/Mine.lng"

wine "$installed/Uninstall.exe" /S
wineserver -w
check test ! -e "$installed"
check test ! -e "$menu"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
    echo "install check FAILED: $uninstall_key is left"
    exit 1
fi
check test -f "$roaming/Lumra/languages/Mine.lng"
rm -rf "$roaming/Lumra"
echo "install check: installed, started ($version) and uninstalled silently; nothing left"
