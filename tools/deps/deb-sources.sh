# shellcheck shell=bash
# Libraries built from Debian's own source packages for another system, made
# once and kept in a cache outside the clone. Sourced by the scripts that
# build for Windows (tools/windows/deps.sh) and for the browser
# (tools/web/deps.sh), which set, before calling cached_deps:
#   DEPS_NAME             the name their messages start with
#   DEPS_CACHE            the cache folder (its apt/ holds our own package lists)
#   DEPS_SOURCES          where the source packages are fetched and unpacked
#   DEB_SOURCE_PACKAGES   the source packages
#   LINUX_DEV_PACKAGE     the Linux build's development package of each
# and define deps_key_text VERSIONS (everything the built libraries depend
# on, one fact a line) and build_zlib, build_libpng and build_sdl2, each
# PREFIX WORK (builds that unpacked source into PREFIX, logging to
# WORK/NAME.log, with ENTRY set to the entry's final place).
# cached_deps leaves the entry's folder in DEPS_ENTRY.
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
# The cache entry's name is a hash of deps_key_text; a change to any of its
# facts makes a new entry. An entry appears whole or not at all.

DEPS_ENTRY=

# apt with source lists, package lists and caches of our own. The lists stay
# in the cache folder, so that a warm run needs no network.
private_apt() {
    local tool=$1
    shift
    local apt_dir=$DEPS_CACHE/apt
    "$tool" -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="${APT_SOURCES:-$apt_dir/sources}" \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User="$(id -un)" "$@"
}

# The Debian archives and suites the machine installs from, as deb-src
# entries: all of them in sources/, and each alone in suites/N/.
write_source_list() {
    local apt_dir=$DEPS_CACHE/apt uri suite component n=0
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
        echo "$DEPS_NAME: the machine's package lists name no Debian archive" >&2
        return 1
    }
}

refresh_source_lists() {
    echo "$DEPS_NAME: reading Debian's source package lists" >&2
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


# download_source PACKAGE=VERSION: from any suite that lists it (apt itself
# tries only one of them).
download_source() {
    local suite
    for suite in "$DEPS_CACHE"/apt/suites/*; do
        (cd "$DEPS_SOURCES" && APT_SOURCES=$suite private_apt apt-get source --download-only -qq "$1" \
            >/dev/null 2>&1) && return 0
        rm -f "$DEPS_SOURCES/${1%%=*}_"*
    done
    return 1
}

# Downloads and unpacks each source package at the best version the archive
# still serves (a list may name a version before its files reach the mirror);
# prints "package=version" for what it fetched.
fetch_sources() {
    local package version fetched
    rm -rf "$DEPS_SOURCES"
    mkdir -p "$DEPS_SOURCES"
    for package in "${DEB_SOURCE_PACKAGES[@]}"; do
        fetched=
        for version in $(source_versions "$package"); do
            if download_source "$package=$version"; then
                fetched=$version
                break
            fi
            echo "$DEPS_NAME: $package $version cannot be downloaded; trying an older revision" >&2
        done
        [[ -n $fetched ]] || return 1
        echo "$package=$fetched"
    done
    local dsc
    for dsc in "$DEPS_SOURCES"/*.dsc; do
        (cd "$DEPS_SOURCES" && dpkg-source --no-check -x "$(basename "$dsc")" >/dev/null) || return 1
    done
}

source_tree() {
    local tree
    tree=$(find "$DEPS_SOURCES" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1)
    [[ -n $tree ]] || {
        echo "$DEPS_NAME: no unpacked source of $1 in $DEPS_SOURCES" >&2
        return 1
    }
    echo "$tree"
}

# install_licences PREFIX: the three libraries' licence texts, which go
# beside the program, into PREFIX/licences.
install_licences() {
    local prefix=$1 licences=$1/licences
    mkdir -p "$licences"
    cp "$(source_tree libsdl2)/LICENSE.txt" "$licences/SDL2.txt"
    cp "$(source_tree libpng1.6)/LICENSE" "$licences/libpng.txt"
    # zlib's licence is the notice at the top of zlib.h, also in its README.
    sed -n '/^Copyright notice:/,$p' "$(source_tree zlib)/README" >"$licences/zlib.txt"
    [[ -s $licences/zlib.txt ]]
}

# build_deps_into PREFIX WORK: the three libraries, zlib first (libpng
# links it), each with its log in WORK, then their licences.
build_deps_into() {
    local prefix=$1 work=$2 step
    for step in build_zlib build_libpng build_sdl2; do
        local started=$SECONDS
        "$step" "$prefix" "$work" || {
            echo "$DEPS_NAME: $step failed; its log: $work/${step#build_}.log" >&2
            return 1
        }
        echo "$DEPS_NAME: ${step#build_} built in $((SECONDS - started)) s" >&2
    done
    install_licences "$prefix"
}

deps_entry() { echo "$DEPS_CACHE/deps-$(deps_key_text "$1" | sha256sum | cut -c1-16)"; }

use_deps() {
    echo "$DEPS_NAME: cached in $1" >&2
    # shellcheck disable=SC2034 # for the script that sources this
    DEPS_ENTRY=$1
}

# The cached entry for the best source versions, built first if it is missing.
cached_deps() {
    local versions entry
    [[ -d $DEPS_CACHE/apt/lists ]] || refresh_source_lists
    versions=$(best_source_versions) || {
        refresh_source_lists
        versions=$(best_source_versions)
    } || {
        echo "$DEPS_NAME: Debian's lists lack a source of the Linux build's SDL2, libpng or zlib" >&2
        return 1
    }
    entry=$(deps_entry "$versions")
    [[ -f $entry/key.txt ]] && { use_deps "$entry"; return 0; }
    # What was fetched the last time these were the best versions, when the
    # archive did not serve all of them.
    local fetched_note
    fetched_note=$DEPS_CACHE/fetched-$(sha256sum <<<"$versions" | cut -c1-16)
    if [[ -f $fetched_note ]]; then
        entry=$(deps_entry "$(cat "$fetched_note")")
        [[ -f $entry/key.txt ]] && { use_deps "$entry"; return 0; }
    fi

    local best=$versions
    versions=$(fetch_sources) || {
        echo "$DEPS_NAME: cannot download the sources of SDL2, libpng and zlib" >&2
        return 1
    }
    [[ $versions == "$best" ]] || echo "$versions" >"$fetched_note"
    entry=$(deps_entry "$versions")
    [[ -f $entry/key.txt ]] && { use_deps "$entry"; return 0; }
    echo "$DEPS_NAME: building $versions" >&2
    build_deps_entry "$entry" "$versions" && use_deps "$entry"
}

# build_deps_entry ENTRY VERSIONS: builds into a scratch folder, then moves
# the result into place whole.
build_deps_entry() {
    local entry=$1 versions=$2 work staged
    mkdir -p "$DEPS_CACHE"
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
