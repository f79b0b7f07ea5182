#!/usr/bin/env bash
# Builds the Debian package orbitraid_<version>_amd64.deb: a build of its own
# with Debian's compiler flags (all hardening on), installed into /usr and
# packed by CPack. The build's output goes to stderr; the package's path is
# the one line on stdout.
#
#   tools/package.sh [BUILD_DIR]      default: build-package beside the sources
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=${1:-$ROOT/build-package}

"$ROOT/tools/install-deps.sh" >&2

# The flags every Debian package is built with, hardening included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CFLAGS="$(dpkg-buildflags --get CFLAGS) $CPPFLAGS"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CFLAGS CXXFLAGS LDFLAGS

# Build type None: the flags above and nothing else. Installing needs only
# the game, its data and the desktop files, not every tool.
cmake -S "$ROOT" -B "$DIR" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DORBITRAID_TESTS=OFF -DORBITRAID_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >&2
cmake --build "$DIR" -j2 --target orbitraid orbitraid_packaging >&2
# CPack's strip leaves the compilers' version notes in the executable;
# Debian's own packaging tools take them out too.
objcopy --remove-section=.comment "$DIR/orbitraid"
rm -rf "$DIR/package"
(cd "$DIR" && cpack) >&2

debs=("$DIR"/package/orbitraid_*_"$(dpkg --print-architecture)".deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { echo "package.sh: CPack made no single package: ${debs[*]}" >&2; exit 1; }
echo "${debs[0]}"
