#!/usr/bin/env bash
# Installs every Debian 12 package ORBITRAID needs to be built, played and
# tested. Uses sudo only when not run as root. Nothing is downloaded when all
# of them are already there.
set -euo pipefail

PACKAGES=(
    # building the game
    g++ cmake make pkg-config
    libsdl2-dev libpng-dev zlib1g-dev libgl-dev libx11-dev libxss-dev
    # drawing with OpenGL without a graphics card (Mesa's llvmpipe)
    libgl1-mesa-dri libglx-mesa0
    # unit tests, benchmarks, sanitizer and fuzzing builds
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
    # the lint stage: every script through shellcheck
    shellcheck
    # tests in a real window on a virtual display
    xvfb xdotool x11-utils x11-apps imagemagick
    # the Windows build: cross compiler, unpacking Debian's source packages,
    # the zip, playing it under Wine, timing its frames
    g++-mingw-w64-x86-64-posix dpkg-dev zip unzip wine wine64 libxdamage-dev
    # the Debian package (tools/package.sh, with dpkg-dev above) and its
    # checks: lint, desktop files, manual page, real window managers
    # (tests/package/window-managers.txt)
    binutils fakeroot lintian desktop-file-utils appstream man-db openbox fluxbox jwm wmctrl
    # the end-to-end helpers: input and frame counts through the X server
    libxtst-dev
    # looking at what the game plays: statistics and spectrograms of a recording
    sox
    # a compiler cache shared by the builds of tools/test.sh and by later runs
    ccache
    # the browser page: Emscripten and its optimiser, and Chromium to play it
    # in (puppeteer-core, which drives it, comes from the npm registry,
    # pinned by tests/web/package-lock.json)
    emscripten binaryen chromium
)
# npm installs the browser driver; a node installed from elsewhere than
# Debian brings its own npm, and Debian's would replace that node.
command -v npm >/dev/null || PACKAGES+=(npm)

missing_packages() {
    local package
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            echo "$package"
    done
}

main() {
    local missing
    missing=$(missing_packages)
    if [[ -z $missing ]]; then
        echo "install-deps: all ${#PACKAGES[@]} packages are installed"
        return 0
    fi
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    echo "install-deps: installing $missing"
    "${sudo[@]}" apt-get update
    # --no-upgrade: only what is missing; an upgrade of what is there could
    # reach as far as the C library.
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends --no-upgrade $missing
}

main "$@"
