#!/usr/bin/env bash
# The installed game on a bare display: the command starts it from a folder
# that has nothing to do with it, it shows the title screen, Return starts a
# match and the close box ends it with status 0.
#
#   installed-game.sh BUILD_DIR COMMAND_DIR [TIME_LIMIT]
# BUILD_DIR holds the test helpers; COMMAND_DIR is the installed games
# folder. TIME_LIMIT: seconds.
source "$(dirname "$0")/installed-lib.sh"
e2e_init "$1" "${3:-}" installed-game
start_installed_game "$2"
pass "the orbitraid command starts the installed game, which finds its data beside itself"

expect_title_screen
pass "the title screen: dark blue background, the title line"

start_match
pass "Return starts a match"

close_game "in play"
