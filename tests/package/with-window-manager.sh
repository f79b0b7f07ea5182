#!/usr/bin/env bash
# Runs a command under a real window manager as Debian sets it up, on the
# display DISPLAY names (tests/window/gl/run-under-xvfb.sh gives a private
# one), then stops the window manager. The command learns the manager's name
# from ORBITRAID_WINDOW_MANAGER; its exit status is this script's.
#
#   with-window-manager.sh WM COMMAND...
# WM: one of window-managers.txt.
source "$(dirname "$0")/../window/lib.sh"
# Enough for the window manager to start; the command keeps its own limit.
WINDOW_TEST_ENDS=$((SECONDS + 30))
wm=$1
shift
need_installed "$wm"

# The window manager with Debian's own configuration (an empty home and
# configuration folder of its own), waited for until it manages the screen.
# A window manager names itself on the root window before its event loop
# runs, and a window mapped in between may never be managed; a desktop switch
# asked for and done shows the loop running.
home=$WINDOW_TEST_TMP/home
mkdir -p "$home/config" "$home/cache"
start_program "$WINDOW_TEST_TMP/$wm.log" env HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache" "$wm"

# on_desktop N: asks the window manager to show desktop N; true once it does.
on_desktop() {
    SEEN="desktop $(xdotool get_desktop 2>/dev/null)"
    [[ $SEEN == "desktop $1" ]] && return 0
    xdotool set_desktop "$1" 2>/dev/null || true
    return 1
}
for desktop in 1 0; do
    poll_until 20 "$wm to show desktop $desktop (its log: $wm.log)" on_desktop "$desktop"
done

ORBITRAID_WINDOW_MANAGER=$wm "$@"
