# shellcheck shell=bash
# Browser builds of SDL2, libpng and zlib from Debian's own source packages,
# compiled with Debian's Emscripten, made once and kept in a cache outside the
# clone (tools/deps/deb-sources.sh says which sources and how they are
# cached). Sourced by tools/web-page.sh; call web_deps, which leaves the
# folder they are installed in in WEB_DEPS: include/, lib/ with libz.a,
# libpng16.a and libSDL2.a, a CMake package file for SDL2 and the licences.
#
# Emscripten's own "ports" of these libraries are not used: they would be
# downloaded at build time, and in other versions than Debian's.

WEB_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/orbitraid/web
# The source packages and their unpacked trees; git ignores the folder.
WEB_SOURCES=${WEB_BUILD:-$ROOT/build-web}/deb-src
DEB_SOURCE_PACKAGES=(libsdl2 libpng1.6 zlib)
# The Linux build's development package of each source package.
declare -A LINUX_DEV_PACKAGE=([libsdl2]=libsdl2-dev [libpng1.6]=libpng-dev [zlib]=zlib1g-dev)
EMSCRIPTEN_PACKAGES=(emscripten binaryen clang-14 lld-14 llvm-14)
WEB_DEPS=
DEPS_NAME=web-deps
DEPS_CACHE=$WEB_CACHE
DEPS_SOURCES=$WEB_SOURCES
# Every object is compiled with these. C++ exceptions are caught only in code
# built with -fexceptions, and the game's code is.
WEB_CFLAGS=(-O2 -fexceptions)
LIBPNG_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF)
# SDL2 is compiled from its sources with its own SDL_config_emscripten.h
# (which its SDL_config.h picks for Emscripten, with no configure step): its
# CMake configure step runs hundreds of checks, each a whole Emscripten
# compile and link, and takes many times as long as the compile. These are
# the folders of the sources that header switches on (loading shared objects
# through dlopen, threads and timers the browser's way, video, events and
# sound through Emscripten's HTML5 layer), with the software renderer the
# 2-D render API builds on.
SDL2_SOURCE_DIRS=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual libm
    loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render render/opengles2
    render/software
    sensor sensor/dummy stdlib thread thread/generic timer timer/unix video video/emscripten video/yuv2rgb)

source "$ROOT/tools/deps/deb-sources.sh"

# Emscripten's node needs the Debian packages of its JavaScript modules
# (acorn), which Debian keeps where that node does not look by itself.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

deps_key_text() {
    echo "$1"
    dpkg-query -W -f='${Package}=${Version}\n' "${EMSCRIPTEN_PACKAGES[@]}"
    echo "cflags ${WEB_CFLAGS[*]}"
    echo "libpng ${LIBPNG_OPTIONS[*]}"
    echo "sdl2 ${SDL2_SOURCE_DIRS[*]}"
    echo "script $(sha256sum <"$ROOT/tools/web/deps.sh" | cut -d' ' -f1)"
}

# zlib: its CMake build needs a resource file Debian's source does not
# carry, so its own configure script makes the static library.
build_zlib() {
    local prefix=$1 work=$2 source
    source=$(source_tree zlib) || return 1
    cp -r "$source" "$work/zlib"
    (
        cd "$work/zlib" &&
            CFLAGS="${WEB_CFLAGS[*]}" emconfigure ./configure --static --prefix="${ENTRY:?}" &&
            nice emmake make -j"$JOBS" libz.a
    ) >"$work/zlib.log" 2>&1 || return 1
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$work/zlib/libz.a" "$prefix/lib/"
    cp "$work/zlib/zlib.h" "$work/zlib/zconf.h" "$prefix/include/"
}

build_libpng() {
    local prefix=$1 work=$2 source
    source=$(source_tree libpng1.6) || return 1
    {
        emcmake cmake -S "$source" -B "$work/libpng" "${LIBPNG_OPTIONS[@]}" -DCMAKE_C_FLAGS="${WEB_CFLAGS[*]}" \
            -DCMAKE_INSTALL_PREFIX="${ENTRY:?}" -DZLIB_INCLUDE_DIR="$prefix/include" \
            -DZLIB_LIBRARY="$prefix/lib/libz.a" &&
            nice cmake --build "$work/libpng" -j"$JOBS" &&
            DESTDIR=${prefix%"$ENTRY"} cmake --install "$work/libpng"
    } >"$work/libpng.log" 2>&1
}

sdl2_sources() {
    local source=$1 dir
    for dir in "${SDL2_SOURCE_DIRS[@]}"; do
        find "$source/src/$dir" -maxdepth 1 -name '*.c'
    done
}

# compile_sdl2 SOURCE OBJECTS: each source into OBJECTS, JOBS at a time.
compile_sdl2() {
    local source=$1 objects=$2
    mkdir -p "$objects"
    # shellcheck disable=SC2016 # the inner shell's own words
    sdl2_sources "$source" | nice xargs -P "$JOBS" -I{} sh -c \
        'emcc "$@" -c "$0" -o "'"$objects"'/$(echo "$0" | md5sum | cut -c1-12).o"' {} \
        "${WEB_CFLAGS[@]}" -I"$source/include" -I"$source/src"
}

build_sdl2() {
    local prefix=$1 work=$2 source objects=$2/sdl2
    source=$(source_tree libsdl2) || return 1
    {
        mkdir -p "$prefix/include/SDL2" "$prefix/lib/cmake/SDL2" &&
            compile_sdl2 "$source" "$objects" &&
            emar rcs "$prefix/lib/libSDL2.a" "$objects"/*.o &&
            cp "$source"/include/*.h "$prefix/include/SDL2/" &&
            write_sdl2_package "$prefix/lib/cmake/SDL2/SDL2Config.cmake"
    } >"$work/sdl2.log" 2>&1
}

# What find_package(SDL2) reads: the SDL2::SDL2 target the Linux build also
# links, here the static library with its headers.
write_sdl2_package() {
    cat >"$1" <<'EOF'
get_filename_component(_sdl2_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION "${_sdl2_prefix}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${_sdl2_prefix}/include/SDL2")
set(SDL2_FOUND TRUE)
EOF
}

# The cached entry for the best source versions, built first if it is missing.
web_deps() {
    cached_deps || return 1
    # shellcheck disable=SC2034 # for the script that sources this
    WEB_DEPS=$DEPS_ENTRY
}
