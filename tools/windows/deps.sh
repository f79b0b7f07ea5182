# shellcheck shell=bash
# Windows builds of SDL2, libpng and zlib from Debian's own source packages,
# made once and kept in a cache outside the clone. Sourced by
# tools/windows-zip.sh; call windows_deps, which leaves the folder they are
# installed in in WINDOWS_DEPS.
#
# Which sources: for each library, the newest Debian revision of the upstream
# version that the Linux build's development package has (so the same SDL2,
# libpng and zlib as on Linux, with every fix Debian has made to them since),
# or the next older revision while a mirror does not serve that one. They are
# fetched with apt's source download from the archive and suites the
# machine's own package lists name, through lists of our own: the machine's
# package sources are not changed. dpkg-source unpacks them with Debian's
# patches applied.
#
# The cache entry's name is a hash of the source versions, the cross
# compiler's packages, the toolchain file and the libraries' build options; a
# change to any of them makes a new entry. An entry appears whole or not at
# all.

WINDOWS_TOOLCHAIN=$ROOT/tools/windows/x86_64-w64-mingw32.cmake
WINDOWS_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/orbitraid/windows
# The source packages and their unpacked trees; git ignores the folder.
WINDOWS_SOURCES=${WINDOWS_BUILD:-$ROOT/build-windows}/deb-src
DEB_SOURCE_PACKAGES=(libsdl2 libpng1.6 zlib)
# The Linux build's development package of each source package.
declare -A LINUX_DEV_PACKAGE=([libsdl2]=libsdl2-dev [libpng1.6]=libpng-dev [zlib]=zlib1g-dev)
MINGW_PACKAGES=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64)
WINDOWS_DEPS=
# How each library is configured: static libraries only, no tests or tools,
# and of SDL only what the game uses (video with OpenGL, events, timers,
# threads, files, the program's folder, loading the system's OpenGL, sound).
ZLIB_OPTIONS=(-DCMAKE_BUILD_TYPE=Release)
LIBPNG_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF)
SDL2_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF)

# apt with source lists, package lists and caches of our own. The lists stay
# in the cache folder, so that a warm run needs no network.
private_apt() {
    local tool=$1
    shift
    local apt_dir=$WINDOWS_CACHE/apt
    "$tool" -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="${APT_SOURCES:-$apt_dir/sources}" \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User="$(id -un)" "$@"
}

# The Debian archives and suites the machine installs from, as deb-src
# entries: all of them in sources/, and each alone in suites/N/.
write_source_list() {
    local apt_dir=$WINDOWS_CACHE/apt uri suite component n=0
    rm -rf "$apt_dir/sources" "$apt_dir/suites"
    mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    # shellcheck disable=SC2016 # apt's own placeholders, not the shell's
    while read -r uri suite component; do
        n=$((n + 1))
        mkdir -p "$apt_dir/suites/$n"
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: %s\n\n' \
            "$uri" "$suite" "$component" /usr/share/keyrings/debian-archive-keyring.gpg \
            | tee -a "$apt_dir/sources/debian-src.sources" >"$apt_dir/suites/$n/debian-src.sources"
    done < <(apt-get indextargets --format '$(ORIGIN) $(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
        awk '$1 == "Debian" {print $2, $3, $4}' | sort -u)
    ((n > 0)) || {
        echo "windows-deps: the machine's package lists name no Debian archive" >&2
        return 1
    }
}

refresh_source_lists() {
    echo "windows-deps: reading Debian's source package lists" >&2
    write_source_list
    private_apt apt-get update -qq
}

upstream_version() {
    local version=${1#*:}
    echo "${version%-*}"
}

# The source versions one source package may be built from, best first: those
# in the lists whose upstream version is that of the Linux build's package,
# newest first.
source_versions() {
    local package=$1 installed upstream version
    installed=$(dpkg-query -W -f='${source:Version}' "${LINUX_DEV_PACKAGE[$package]}") || return 1
    upstream=$(upstream_version "$installed")
    private_apt apt-cache showsrc "$package" 2>/dev/null | awk '$1 == "Version:" {print $2}' |
        while read -r version; do
            [[ $(upstream_version "$version") == "$upstream" ]] && echo "$version"
        done | awk '!seen[$0]++' | newest_first
}

# Sorts Debian version numbers from stdin, newest first, as dpkg orders them.
newest_first() {
    local versions=() version i j
    while read -r version; do versions+=("$version"); done
    for ((i = 1; i < ${#versions[@]}; i++)); do
        for ((j = i; j > 0; j--)); do
            dpkg --compare-versions "${versions[j]}" gt "${versions[j - 1]}" || break
            version=${versions[j]} versions[j]=${versions[j - 1]} versions[j - 1]=$version
        done
    done
    ((${#versions[@]} == 0)) || printf '%s\n' "${versions[@]}"
}

# "package=version" for every source package, each at its best version;
# fails if one has none.
best_source_versions() {
    local package version
    for package in "${DEB_SOURCE_PACKAGES[@]}"; do
        version=$(source_versions "$package" | head -n 1)
        [[ -n $version ]] || return 1
        echo "$package=$version"
    done
}

# Everything the built libraries depend on, one fact a line.
deps_key_text() {
    echo "$1"
    dpkg-query -W -f='${Package}=${Version}\n' "${MINGW_PACKAGES[@]}"
    echo "toolchain $(sha256sum <"$WINDOWS_TOOLCHAIN" | cut -d' ' -f1)"
    echo "zlib ${ZLIB_OPTIONS[*]}"
    echo "libpng ${LIBPNG_OPTIONS[*]}"
    echo "sdl2 ${SDL2_OPTIONS[*]}"
}

# download_source PACKAGE=VERSION: from any suite that lists it (apt itself
# tries only one of them).
download_source() {
    local suite
    for suite in "$WINDOWS_CACHE"/apt/suites/*; do
        (cd "$WINDOWS_SOURCES" && APT_SOURCES=$suite private_apt apt-get source --download-only -qq "$1" \
            >/dev/null 2>&1) && return 0
        rm -f "$WINDOWS_SOURCES/${1%%=*}_"*
    done
    return 1
}

# Downloads and unpacks each source package at the best version the archive
# still serves (a list may name a version before its files reach the mirror);
# prints "package=version" for what it fetched.
fetch_sources() {
    local package version fetched
    rm -rf "$WINDOWS_SOURCES"
    mkdir -p "$WINDOWS_SOURCES"
    for package in "${DEB_SOURCE_PACKAGES[@]}"; do
        fetched=
        for version in $(source_versions "$package"); do
            if download_source "$package=$version"; then
                fetched=$version
                break
            fi
            echo "windows-deps: $package $version cannot be downloaded; trying an older revision" >&2
        done
        [[ -n $fetched ]] || return 1
        echo "$package=$fetched"
    done
    local dsc
    for dsc in "$WINDOWS_SOURCES"/*.dsc; do
        (cd "$WINDOWS_SOURCES" && dpkg-source --no-check -x "$(basename "$dsc")" >/dev/null) || return 1
    done
}

source_tree() {
    local tree
    tree=$(find "$WINDOWS_SOURCES" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1)
    [[ -n $tree ]] || {
        echo "windows-deps: no unpacked source of $1 in $WINDOWS_SOURCES" >&2
        return 1
    }
    echo "$tree"
}

# The libraries are built for their place in the cache (ENTRY, which some of
# their files name) but installed into a staging copy of it (PREFIX) until
# all of them are done.

# cmake_for_windows SOURCE BUILD PREFIX ARGS...: configures a library's own
# CMake build for Windows; it finds the libraries built before it in PREFIX.
cmake_for_windows() {
    local source=$1 build=$2 prefix=$3
    shift 3
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" -DORBITRAID_WINDOWS_DEPS="$prefix" \
        -DCMAKE_INSTALL_PREFIX="${ENTRY:?}" "$@" >"$build.log" 2>&1
}

# install_staged BUILD PREFIX
install_staged() { DESTDIR=${2%"$ENTRY"} cmake --install "$1" >>"$1.log" 2>&1; }

# zlib: only its static library. (Its shared one needs a resource file that
# Debian's source does not carry.) Installed under the name libpng looks for.
build_zlib() {
    local prefix=$1 work=$2 source
    source=$(source_tree zlib) || return 1
    cmake_for_windows "$source" "$work/zlib" "$prefix" "${ZLIB_OPTIONS[@]}"
    nice cmake --build "$work/zlib" -j"$JOBS" --target zlibstatic >>"$work/zlib.log" 2>&1
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$work/zlib/libzlibstatic.a" "$prefix/lib/libz.a"
    cp "$source/zlib.h" "$work/zlib/zconf.h" "$prefix/include/"
}

build_libpng() {
    local prefix=$1 work=$2 source
    source=$(source_tree libpng1.6) || return 1
    cmake_for_windows "$source" "$work/libpng" "$prefix" "${LIBPNG_OPTIONS[@]}" -DZLIB_ROOT="$prefix"
    nice cmake --build "$work/libpng" -j"$JOBS" >>"$work/libpng.log" 2>&1
    install_staged "$work/libpng" "$prefix"
}

build_sdl2() {
    local prefix=$1 work=$2 source
    source=$(source_tree libsdl2) || return 1
    cmake_for_windows "$source" "$work/sdl2" "$prefix" "${SDL2_OPTIONS[@]}"
    nice cmake --build "$work/sdl2" -j"$JOBS" >>"$work/sdl2.log" 2>&1
    install_staged "$work/sdl2" "$prefix"
}

# The licence texts that go into the zip beside the program.
install_licences() {
    local prefix=$1 licences=$1/licences
    mkdir -p "$licences"
    cp "$(source_tree libsdl2)/LICENSE.txt" "$licences/SDL2.txt"
    cp "$(source_tree libpng1.6)/LICENSE" "$licences/libpng.txt"
    # zlib's licence is the notice at the top of zlib.h, also in its README.
    sed -n '/^Copyright notice:/,$p' "$(source_tree zlib)/README" >"$licences/zlib.txt"
    [[ -s $licences/zlib.txt ]]
}

build_deps_into() {
    local prefix=$1 work=$2 step
    for step in build_zlib build_libpng build_sdl2; do
        local started=$SECONDS
        "$step" "$prefix" "$work" || {
            echo "windows-deps: $step failed; its log: $work/${step#build_}.log" >&2
            return 1
        }
        echo "windows-deps: ${step#build_} built in $((SECONDS - started)) s" >&2
    done
    install_licences "$prefix"
}

deps_entry() { echo "$WINDOWS_CACHE/deps-$(deps_key_text "$1" | sha256sum | cut -c1-16)"; }

use_deps() {
    echo "windows-deps: cached in $1" >&2
    # shellcheck disable=SC2034 # for the script that sources this
    WINDOWS_DEPS=$1
}

# The cached entry for the best source versions, built first if it is missing.
windows_deps() {
    local versions entry
    [[ -d $WINDOWS_CACHE/apt/lists ]] || refresh_source_lists
    versions=$(best_source_versions) || {
        refresh_source_lists
        versions=$(best_source_versions)
    } || {
        echo "windows-deps: Debian's lists lack a source of the Linux build's SDL2, libpng or zlib" >&2
        return 1
    }
    entry=$(deps_entry "$versions")
    [[ -f $entry/key.txt ]] && { use_deps "$entry"; return 0; }
    # What was fetched the last time these were the best versions, when the
    # archive did not serve all of them.
    local fetched_note
    fetched_note=$WINDOWS_CACHE/fetched-$(sha256sum <<<"$versions" | cut -c1-16)
    if [[ -f $fetched_note ]]; then
        entry=$(deps_entry "$(cat "$fetched_note")")
        [[ -f $entry/key.txt ]] && { use_deps "$entry"; return 0; }
    fi

    local best=$versions
    versions=$(fetch_sources) || {
        echo "windows-deps: cannot download the sources of SDL2, libpng and zlib" >&2
        return 1
    }
    [[ $versions == "$best" ]] || echo "$versions" >"$fetched_note"
    entry=$(deps_entry "$versions")
    [[ -f $entry/key.txt ]] && { use_deps "$entry"; return 0; }
    echo "windows-deps: building $versions" >&2
    build_deps_entry "$entry" "$versions" && use_deps "$entry"
}

# build_deps_entry ENTRY VERSIONS: builds into a scratch folder, then moves
# the result into place whole.
build_deps_entry() {
    local entry=$1 versions=$2 work staged
    mkdir -p "$WINDOWS_CACHE"
    work=$(mktemp -d "$entry.building.XXXXXX")
    staged=$work/stage$entry
    mkdir -p "$staged"
    ENTRY=$entry build_deps_into "$staged" "$work" || return 1
    deps_key_text "$versions" >"$staged/key.txt"
    # Another run may have finished the same entry meanwhile; either is good.
    mv -T "$staged" "$entry" 2>/dev/null || true
    rm -rf "$work"
    [[ -f $entry/key.txt ]]
}
