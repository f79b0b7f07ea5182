#!/usr/bin/env bash
# Builds ORBITRAID for the browser: the folder orbitraid-VERSION-web with
# index.html, orbitraid.js, orbitraid.wasm, the data package (orbitraid.data
# and orbitraid-data.js, which loads it) and the licences, and a zip of it,
# for any static web server.
#
#   tools/web-page.sh           the zip's path is the last line it prints
#   tools/web-page.sh --seeded  also makes the browser tests' pages in
#                               test-pages/ beside it (see stage_test_pages)
#
# The compiler is Debian's Emscripten. SDL2, libpng and zlib are built for
# the browser from Debian's source packages once, into a cache outside the
# clone (tools/web/deps.sh). The program is the project's own CMake build
# with Emscripten's toolchain; it compiles whatever src/ holds for the
# browser (the emscripten folders of the platform). The data files come from
# a native build of the data target, as for the Windows zip. Nothing is
# fetched by the page at run time but its own files.
#
# Everything is made in ORBITRAID_WEB_DIR (default: build-web).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WEB_BUILD=${ORBITRAID_WEB_DIR:-$ROOT/build-web}
JOBS=${JOBS:-2}
EMSCRIPTEN_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
FILE_PACKAGER=/usr/share/emscripten/tools/file_packager

source "$ROOT/tools/web/deps.sh"

say() { echo "web-page: $*" >&2; }

source "$ROOT/tools/release-lib.sh"

# web_build TARGET...: the project built with Emscripten, finding the
# browser's SDL2, libpng and zlib before Emscripten's own folders.
web_build() {
    local build=$WEB_BUILD/game
    # shellcheck disable=SC2046
    cmake -S "$ROOT" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$EMSCRIPTEN_TOOLCHAIN" \
        -DCMAKE_FIND_ROOT_PATH="$WEB_DEPS" -DCMAKE_BUILD_TYPE=Release -DORBITRAID_WERROR=ON \
        -DORBITRAID_TESTS=OFF -DORBITRAID_BENCH=OFF $(compiler_cache_options) >"$build.log"
    nice cmake --build "$build" -j"$JOBS" --target "$@" >>"$build.log" || {
        tail -n 40 "$build.log" >&2
        return 1
    }
}

# pack_data FOLDER NAME FILE...: the files, from the native build, as
# Emscripten's data package NAME.data with its loader NAME.js; the program
# finds them in its own folder, which in the browser is the root.
pack_data() {
    local folder=$1 name=$2
    shift 2
    # It reminds us of the program's link option for such packages, which
    # tools/web/emscripten.cmake sets.
    (cd "$WEB_BUILD/native" && "$FILE_PACKAGER" "$folder/$name.data" --preload "$@" \
        --js-output="$folder/$name.js" >/dev/null 2> >(grep -v FORCE_FILESYSTEM >&2))
    # The packager names each package with a random id (used only to cache
    # it in the browser's database, which the page does not ask for); one
    # made from the data keeps the same commit's page the same bytes.
    local id
    id=$(sha256sum <"$folder/$name.data" | sed -E 's/^(.{8})(.{4})(.{4})(.{4})(.{12}).*/\1-\2-\3-\4-\5/')
    sed -i -E "s/\"package_uuid\": \"[0-9a-f-]{36}\"/\"package_uuid\": \"$id\"/" "$folder/$name.js"
    grep -q "\"package_uuid\": \"$id\"" "$folder/$name.js"
}

# write_page OUT PROGRAM DATA ARGUMENTS: the page from its template; ARGUMENTS
# is the JavaScript expression of the program's arguments.
write_page() {
    sed -e "s|@PROGRAM@|$2|g" -e "s|@DATA@|$3|g" -e "s|@ARGUMENTS@|$4|" \
        -e "/^@CONTROLS@\$/{r $WEB_BUILD/native/controls.html" -e "d}" \
        "$ROOT/packaging/web/index.html" >"$1"
    grep -q '<kbd>' "$1"
}

# stage_files FOLDER: everything the zip holds, laid out as it holds it.
stage_files() {
    local folder=$1 file data_files=()
    rm -rf "$folder"
    mkdir -p "$folder/licences"
    cp "$WEB_BUILD/game/orbitraid.js" "$WEB_BUILD/game/orbitraid.wasm" "$folder/"
    mapfile -t data_files <"$WEB_BUILD/native/data-files.txt"
    pack_data "$folder" orbitraid-data "${data_files[@]}"
    write_page "$folder/index.html" orbitraid orbitraid-data "[]"
    for file in SDL2 libpng zlib; do cp "$WEB_DEPS/licences/$file.txt" "$folder/licences/$file.txt"; done
    cp "$ROOT/tools/fontconv/OFL.txt" "$folder/licences/Terminus-Font.txt"
}

# stage_test_pages FOLDER PAGE: the page's files and two more pages, which
# players never get: seeded.html plays orbitraid-seeded, the game seeded
# from the page's "arg" query parameter (seeded.html?arg=7), and
# missing-data.html the game with a data package that lacks its last data
# file.
stage_test_pages() {
    local folder=$1 page=$2 data_files=()
    rm -rf "$folder"
    cp -r "$page" "$folder"
    cp "$WEB_BUILD/game/orbitraid-seeded.js" "$WEB_BUILD/game/orbitraid-seeded.wasm" "$folder/"
    write_page "$folder/seeded.html" orbitraid-seeded orbitraid-data \
        'new URLSearchParams(location.search).getAll("arg")'
    mapfile -t data_files <"$WEB_BUILD/native/data-files.txt"
    pack_data "$folder" missing-data "${data_files[@]:0:${#data_files[@]}-1}"
    write_page "$folder/missing-data.html" orbitraid missing-data "[]"
}

main() {
    local started=$SECONDS version folder zip targets=(orbitraid) test_pages=false
    [[ ${1:-} == --seeded ]] && test_pages=true targets+=(orbitraid-seeded)
    version=$(project_version)
    mkdir -p "$WEB_BUILD"
    web_deps
    say "making the data files natively"
    native_data "$WEB_BUILD/native"
    say "building ${targets[*]} for the browser"
    web_build "${targets[@]}"
    folder=$WEB_BUILD/orbitraid-$version-web
    zip=$folder.zip
    stage_files "$folder"
    pack "$folder" "$zip" --with-folder
    ! $test_pages || stage_test_pages "$WEB_BUILD/test-pages" "$folder"
    say "$(stat -c %s "$zip") bytes, made in $((SECONDS - started)) s"
    echo "$zip"
}

main "$@"
