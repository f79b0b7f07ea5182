# shellcheck shell=bash
# Windows builds of SDL2, libpng and zlib from Debian's own source packages,
# made once and kept in a cache outside the clone (tools/deps/deb-sources.sh
# says which sources and how they are cached). Sourced by
# tools/windows-zip.sh; call windows_deps, which leaves the folder they are
# installed in in WINDOWS_DEPS.
WINDOWS_TOOLCHAIN=$ROOT/tools/windows/x86_64-w64-mingw32.cmake
WINDOWS_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/orbitraid/windows
# The source packages and their unpacked trees; git ignores the folder.
WINDOWS_SOURCES=${WINDOWS_BUILD:-$ROOT/build-windows}/deb-src
DEB_SOURCE_PACKAGES=(libsdl2 libpng1.6 zlib)
# The Linux build's development package of each source package.
declare -A LINUX_DEV_PACKAGE=([libsdl2]=libsdl2-dev [libpng1.6]=libpng-dev [zlib]=zlib1g-dev)
MINGW_PACKAGES=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64)
WINDOWS_DEPS=
DEPS_NAME=windows-deps
DEPS_CACHE=$WINDOWS_CACHE
DEPS_SOURCES=$WINDOWS_SOURCES
# How each library is configured: static libraries only, no tests or tools,
# and of SDL only what the game uses (video with OpenGL, events, timers,
# threads, files, the program's folder, loading the system's OpenGL, sound).
ZLIB_OPTIONS=(-DCMAKE_BUILD_TYPE=Release)
LIBPNG_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF)
SDL2_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF)


source "$ROOT/tools/deps/deb-sources.sh"

# Everything the built libraries depend on, one fact a line.
deps_key_text() {
    echo "$1"
    dpkg-query -W -f='${Package}=${Version}\n' "${MINGW_PACKAGES[@]}"
    echo "toolchain $(sha256sum <"$WINDOWS_TOOLCHAIN" | cut -d' ' -f1)"
    echo "zlib ${ZLIB_OPTIONS[*]}"
    echo "libpng ${LIBPNG_OPTIONS[*]}"
    echo "sdl2 ${SDL2_OPTIONS[*]}"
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

# The cached entry for the best source versions, built first if it is missing.
windows_deps() {
    cached_deps || return 1
    # shellcheck disable=SC2034 # for the script that sources this
    WINDOWS_DEPS=$DEPS_ENTRY
}
