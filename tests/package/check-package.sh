#!/usr/bin/env bash
# The Debian package from end to end: built by tools/package.sh, linted, its
# desktop entry, AppStream data and manual page validated, installed with
# dpkg into a throwaway root, the installed game played on a bare display
# and under each window manager of window-managers.txt, and purged again
# without a trace.
#
#   tests/package/check-package.sh BUILD_DIR
# BUILD_DIR is a test build, for the window-test helpers; the package is
# built beside it in BUILD_DIR-package.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD_DIR=$(cd "$1" && pwd)
SCRATCH=$(mktemp -d -t orbitraid-package.XXXXXX)
trap 'rm -rf "$SCRATCH"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
pass() { echo "ok - $*"; }

# What the package installs, and nothing else (directories aside); the game's
# data files are those the package's build lists in its data-files.txt.
EXPECTED_FILES="/usr/games/orbitraid
/usr/lib/games/orbitraid/orbitraid
DATA_FILES
/usr/share/applications/APP_ID.desktop
/usr/share/doc/orbitraid/changelog.gz
/usr/share/doc/orbitraid/copyright
/usr/share/icons/hicolor/128x128/apps/orbitraid.png
/usr/share/icons/hicolor/16x16/apps/orbitraid.png
/usr/share/icons/hicolor/22x22/apps/orbitraid.png
/usr/share/icons/hicolor/24x24/apps/orbitraid.png
/usr/share/icons/hicolor/256x256/apps/orbitraid.png
/usr/share/icons/hicolor/32x32/apps/orbitraid.png
/usr/share/icons/hicolor/48x48/apps/orbitraid.png
/usr/share/icons/hicolor/64x64/apps/orbitraid.png
/usr/share/lintian/overrides/orbitraid
/usr/share/man/man6/orbitraid.6.gz
/usr/share/metainfo/APP_ID.metainfo.xml"

# --- the package as built ----------------------------------------------------

deb=$("$ROOT/tools/package.sh" "$BUILD_DIR-package")
version=$(dpkg-deb -f "$deb" Version)
project_version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD_DIR-package/CPackConfig.cmake")
[[ $(basename "$deb") == "orbitraid_${project_version}_amd64.deb" && $version == "$project_version" ]] ||
    fail "$(basename "$deb") has version $version; the project's version is $project_version"
changelog_version=$(sed -n '1s/^orbitraid (\(.*\)) .*/\1/p' "$ROOT/packaging/changelog")
[[ $changelog_version == "$version" ]] || fail "the changelog's newest entry is $changelog_version, not $version"
release_version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$ROOT/packaging/orbitraid.metainfo.xml.in" | head -n 1)
[[ $release_version == "$version" ]] || fail "the AppStream data's newest release is $release_version, not $version"
pass "$(basename "$deb"): version $version, as the project, changelog and AppStream data have it"

[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section $(dpkg-deb -f "$deb" Section), not games"
depends=$(dpkg-deb -f "$deb" Depends)
# shellcheck disable=SC2020 # a comma and a bar each end a name
depends_names=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
dpkg-deb -x "$deb" "$SCRATCH/unpacked"
# owner_of LIBRARY: the package that installed the library on this machine
# (packages name /lib or /usr/lib, which are the same folder).
owner_of() {
    local path candidate
    path=$(ldconfig -p | awk -v lib="$1" '$1 == lib && /x86-64/ {print $NF; exit}')
    for candidate in "$path" "/usr${path#/usr}" "${path#/usr}"; do
        dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1 && return 0
    done
    fail "no installed package provides $1 ('$path')"
}
# Every library the executable links comes from a package in Depends.
for library in $(readelf -d "$SCRATCH/unpacked/usr/lib/games/orbitraid/orbitraid" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owner=$(owner_of "$library")
    grep -qxF "$owner" <<<"$depends_names" || fail "Depends lacks $owner, which provides $library: $depends"
done
for runtime in libgl1 libegl1; do
    grep -qxF "$runtime" <<<"$depends_names" || fail "Depends lacks $runtime, which SDL opens at run time: $depends"
done
pass "section games; Depends covers every linked library and SDL's OpenGL: $depends"

status=0
out=$(lintian --fail-on error,warning --display-level ">=info" "$deb" 2>&1) || status=$?
out=$(grep -v '^running with root privileges' <<<"$out" || true)
[[ -z $out ]] || echo "$out" | sed 's/^/# lintian: /'
((status == 0)) || fail "lintian reports errors or warnings"
pass "lintian: no error, no warning"

# --- installed into a throwaway root ------------------------------------------

# The root's package database knows the packages of this machine (without
# their files), so that dpkg checks Depends as it would installing for real.
target=$SCRATCH/root
mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates" "$target/var/log"
cp /var/lib/dpkg/status "$target/var/lib/dpkg/status"
touch "$target/var/lib/dpkg/available"
(cd /var/lib/dpkg/info && find . -maxdepth 1 -name '*.list' -printf '%f\n') |
    (cd "$target/var/lib/dpkg/info" && xargs touch)
# As root, or as anyone else under fakeroot.
dpkg_in_root() {
    if [[ $(id -u) == 0 ]]; then
        dpkg --root="$target" "$@"
    else
        fakeroot dpkg --root="$target" --force-not-root "$@"
    fi
}
dpkg_in_root --install "$deb" >"$SCRATCH/dpkg.log" 2>&1 || fail "dpkg could not install the package: $(cat "$SCRATCH/dpkg.log")"
app_id=$(basename "$(ls "$target/usr/share/metainfo/")" .metainfo.xml)
installed=$(dpkg_in_root --listfiles orbitraid | while read -r path; do
    [[ -d $target$path && ! -L $target$path ]] || echo "$path"
done | sort)
data_files=$(sed 's|^|/usr/lib/games/orbitraid/|' "$BUILD_DIR-package/data-files.txt")
expected=$(sed "s/APP_ID/$app_id/" <<<"${EXPECTED_FILES/DATA_FILES/$data_files}" | sort)
[[ $installed == "$expected" ]] || fail "the installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$installed"))"
echo "# installed files:"
sed 's/^/#   /' <<<"$installed"
pass "dpkg installs exactly the game, its data, the command and the desktop's files"

desktop=$target/usr/share/applications/$app_id.desktop
metainfo=$target/usr/share/metainfo/$app_id.metainfo.xml
manual=$target/usr/share/man/man6/orbitraid.6.gz
out=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $out ]] || fail "desktop-file-validate: $out"
grep -qx 'Exec=/usr/games/orbitraid' "$desktop" || fail "the desktop entry does not start /usr/games/orbitraid"
grep -qx 'Categories=Game;StrategyGame;' "$desktop" || fail "the desktop entry is not in Game and StrategyGame"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $target/usr/share/icons/hicolor/48x48/apps/$icon.png ]] || fail "the desktop entry's icon '$icon' is not installed"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
echo "$out" | sed 's/^/# appstreamcli: /'
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null) && [[ -z $out ]] ||
    fail "man --warnings: $out"
for section in NAME SYNOPSIS DESCRIPTION CONTROLS FILES 'EXIT STATUS'; do
    zcat "$manual" | grep -qx "\.SH $section" || fail "the manual page has no $section section"
done
pass "desktop entry, AppStream data and manual page validate"

"$HERE/installed-game.sh" "$BUILD_DIR" "$target/usr/games"
# The window-manager scenario of the end-to-end tests, on the installed
# command; each on a display of its own.
while read -r wm; do
    PATH="$target/usr/games:$PATH" ORBITRAID_E2E_GAME=orbitraid "$ROOT/tests/window/gl/run-under-xvfb.sh" \
        "$HERE/with-window-manager.sh" "$wm" "$BUILD_DIR/orbitraid_e2e_tests" --gtest_filter='WindowManagerTest.*' ||
        fail "the installed game under $wm"
done <"$HERE/window-managers.txt"

dpkg_in_root --purge orbitraid >"$SCRATCH/dpkg.log" 2>&1 || fail "dpkg could not purge the package: $(cat "$SCRATCH/dpkg.log")"
# dpkg takes away the folders it made, /usr included, once they are empty.
left=
[[ ! -e $target/usr ]] || left=$(find "$target/usr" | sed "s|^$target||")
[[ -z $left ]] || fail "purging left behind: $left"
pass "purged, nothing of the package is left"
