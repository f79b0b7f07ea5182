# shellcheck shell=bash
# Shared by the shell tests of the installed game: the game started through
# its command. Builds on the end-to-end library (display, driver,
# screenshots, reading the HUD). The installed game seeds itself from the
# clock, so these tests check only what any match shows. Source it from bash:
#
#   source "$(dirname "$0")/installed-lib.sh"
#   e2e_init "$BUILD_DIR" "$TIME_LIMIT" installed
#   start_installed_game "$COMMAND_DIR"

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e-lib.sh"

# start_installed_game COMMAND_DIR: types "orbitraid" in a folder that has
# nothing to do with the game, with COMMAND_DIR first on the PATH; waits for
# the first drawn frame, which it draws with its data from the executable's
# folder. The process must be the executable the command leads to, still
# working in the folder it was started in.
start_installed_game() {
    local command_dir real elsewhere
    command_dir=$(cd "$1" && pwd)
    real=$(readlink -f "$command_dir/orbitraid")
    mkdir -p "$WINDOW_TEST_TMP/elsewhere"
    elsewhere=$(readlink -f "$WINDOW_TEST_TMP/elsewhere")
    cd "$elsewhere"
    show_game env PATH="$command_dir:$PATH" orbitraid
    cd - >/dev/null
    [[ $(readlink "/proc/$GAME_PID/exe") == "$real" ]] ||
        fail "the command started $(readlink "/proc/$GAME_PID/exe"), not $real"
    [[ $(readlink "/proc/$GAME_PID/cwd") == "$elsewhere" ]] ||
        fail "the game moved to $(readlink "/proc/$GAME_PID/cwd") from the folder it was started in"
}
