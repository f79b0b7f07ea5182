# shellcheck shell=bash
# What the scripts that build the game for another system share
# (tools/windows-zip.sh, tools/web-page.sh). Sourced after ROOT, JOBS and a
# say function are set.

project_version() {
    local version
    version=$(sed -n 's/^project(orbitraid VERSION \([0-9][0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
    [[ -n $version ]] || {
        say "no version in the project() line of CMakeLists.txt"
        return 1
    }
    echo "$version"
}

compiler_cache_options() {
    command -v ccache >/dev/null || return 0
    echo "-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
}

# native_data BUILD: the data files made by a native build in BUILD, which
# lists them in BUILD/data-files.txt (the map is the same bytes whatever
# system converts it).
native_data() {
    local build=$1
    # shellcheck disable=SC2046
    cmake -S "$ROOT" -B "$build" -DORBITRAID_TESTS=OFF -DORBITRAID_BENCH=OFF $(compiler_cache_options) \
        >"$build.log"
    nice cmake --build "$build" -j"$JOBS" --target orbitraid_assets >>"$build.log" || {
        tail -n 40 "$build.log" >&2
        return 1
    }
}

# pack FOLDER ZIP [--with-folder]: FOLDER's files in ZIP, by their paths in
# FOLDER, or under FOLDER's name with --with-folder. The same commit makes
# the same zip: fixed times, sorted entries, no extra file attributes.
pack() {
    local folder=$1 zip=$2 stamp
    stamp=$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || date +%s)
    find "$folder" -exec touch -d "@$stamp" {} +
    rm -f "$zip"
    if [[ ${3:-} == --with-folder ]]; then
        (cd "$(dirname "$folder")" && find "$(basename "$folder")" -type f | LC_ALL=C sort |
            TZ=UTC zip -X -q -9 "$zip" -@)
    else
        (cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | TZ=UTC zip -X -q -9 "$zip" -@)
    fi
}
