#!/usr/bin/env bash
# Builds ORBITRAID for 64-bit Windows and packs it as
# orbitraid-VERSION-windows-x86_64.zip: orbitraid.exe, linked statically so
# that it needs no DLL but Windows' own, its data files, ReadMe.txt with
# the controls and what the program contains, and the licence texts.
#
#   tools/windows-zip.sh        the zip's path is the last line it prints
#
# The compiler is Debian's MinGW-w64. SDL2, libpng and zlib are built for
# Windows from Debian's source packages once, into a cache outside the clone
# (tools/windows/deps.sh). The program is the project's own CMake build with
# the toolchain file tools/windows/x86_64-w64-mingw32.cmake; it compiles
# whatever src/ holds for Windows. The data files come from a native build of
# the data target, which lists them in data-files.txt: the textures as
# committed and the map made by the native map converter (the map is the same
# bytes whatever system converts it).
#
# Everything is made in ORBITRAID_WINDOWS_DIR (default: build-windows).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WINDOWS_BUILD=${ORBITRAID_WINDOWS_DIR:-$ROOT/build-windows}
JOBS=2
MINGW_TRIPLET=x86_64-w64-mingw32
# Shipped with every MinGW-w64 program: the C runtime, winpthreads and GCC's
# runtime libraries, as Debian's packages of them describe their licences.
MINGW_RUNTIME_COPYRIGHT=/usr/share/doc/mingw-w64-x86-64-dev/copyright
GCC_RUNTIME_COPYRIGHT=/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright

source "$ROOT/tools/windows/deps.sh"

say() { echo "windows-zip: $*" >&2; }

source "$ROOT/tools/release-lib.sh"

cross_build() {
    local build=$WINDOWS_BUILD/game
    # shellcheck disable=SC2046
    cmake -S "$ROOT" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" \
        -DORBITRAID_WINDOWS_DEPS="$WINDOWS_DEPS" -DCMAKE_BUILD_TYPE=Release -DORBITRAID_WERROR=ON \
        -DORBITRAID_TESTS=OFF -DORBITRAID_BENCH=OFF $(compiler_cache_options) >"$build.log"
    nice cmake --build "$build" -j"$JOBS" --target orbitraid >>"$build.log" || {
        tail -n 40 "$build.log" >&2
        return 1
    }
}

# The program must load nothing but Windows' own DLLs: no C++ runtime, thread
# library, SDL, libpng or zlib DLL, which a Windows machine does not have.
check_imports() {
    local exe=$1 dlls
    dlls=$("$MINGW_TRIPLET-objdump" -p "$exe" | awk '/DLL Name:/ {print $3}' | sort -f | tr '\n' ' ')
    say "orbitraid.exe loads: $dlls"
    if grep -qiE '(^| )(lib[^ ]*|SDL[^ ]*|zlib[^ ]*|png[^ ]*)\.dll' <<<"$dlls"; then
        say "orbitraid.exe needs a DLL that Windows does not have"
        return 1
    fi
}

# The upstream version of a source package in the dependencies' key.
deps_upstream_version() {
    local version
    version=$(sed -n "s/^$1=//p" "$WINDOWS_DEPS/key.txt")
    upstream_version "$version" | sed 's/[.+]dfsg$//'
}

# Text files in Windows' line ends.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

# The ReadMe, with the data files and the controls (from the README's table)
# as the native build lists them.
write_readme() {
    local out=$1 sources
    sources=$(grep -E "^($(IFS='|'; echo "${DEB_SOURCE_PACKAGES[*]}"))=" "$WINDOWS_DEPS/key.txt" |
        sed 's/=/ /' | paste -sd, | sed 's/,/, /g')
    sed -e "s/@VERSION@/$(project_version)/" \
        -e "s/@DATA_FILES@/$(paste -sd' ' "$WINDOWS_BUILD/native/data-files.txt")/" \
        -e "/^@CONTROLS@\$/{r $WINDOWS_BUILD/native/controls.txt" -e "d}" \
        -e "s/@SDL2_VERSION@/$(deps_upstream_version libsdl2)/" \
        -e "s/@LIBPNG_VERSION@/$(deps_upstream_version libpng1.6)/" \
        -e "s/@ZLIB_VERSION@/$(deps_upstream_version zlib)/" \
        -e "s/@SOURCE_VERSIONS@/$sources/" \
        "$ROOT/tools/windows/ReadMe.txt" >"$out.lf"
    crlf "$out.lf" "$out"
    rm "$out.lf"
}

# stage_files FOLDER: everything the zip holds, laid out as it holds it.
stage_files() {
    local folder=$1 file
    rm -rf "$folder"
    mkdir -p "$folder/licences"
    "$MINGW_TRIPLET-strip" -o "$folder/orbitraid.exe" "$WINDOWS_BUILD/game/orbitraid.exe"
    while read -r file; do cp "$WINDOWS_BUILD/native/$file" "$folder/"; done <"$WINDOWS_BUILD/native/data-files.txt"
    write_readme "$folder/ReadMe.txt"
    for file in SDL2 libpng zlib; do crlf "$WINDOWS_DEPS/licences/$file.txt" "$folder/licences/$file.txt"; done
    crlf "$ROOT/tools/fontconv/OFL.txt" "$folder/licences/Terminus-Font.txt"
    crlf "$MINGW_RUNTIME_COPYRIGHT" "$folder/licences/MinGW-w64-runtime.txt"
    crlf "$GCC_RUNTIME_COPYRIGHT" "$folder/licences/GCC-runtime.txt"
}

main() {
    local started=$SECONDS version zip
    version=$(project_version)
    mkdir -p "$WINDOWS_BUILD"
    windows_deps
    say "building orbitraid.exe"
    cross_build
    check_imports "$WINDOWS_BUILD/game/orbitraid.exe"
    say "making the data files natively"
    native_data "$WINDOWS_BUILD/native"
    zip=$WINDOWS_BUILD/orbitraid-$version-windows-x86_64.zip
    stage_files "$WINDOWS_BUILD/zip"
    pack "$WINDOWS_BUILD/zip" "$zip"
    say "$(stat -c %s "$zip") bytes, made in $((SECONDS - started)) s"
    echo "$zip"
}

main "$@"
