#!/usr/bin/env bash
# A whole battle, played as a person plays it. Prospect from the start tile
# and drill wells where oil was found, watch them earn money and the
# computer's land grow meanwhile, build a silo once 5000 $ are there, aim at
# the computer's land and fire when the silo is full, see the rocket fly in
# over the globe's rim and strike, and the background pulse red when the
# computer fires back. Escape then gives up, and the close box ends the game on the result
# screen. Takes the README's picture of a match in progress.
#
# It takes about three minutes: the computer builds for a while before it
# owns a silo, and a silo takes 2500 frames to fill.
source "$(dirname "$0")/e2e-lib.sh"
e2e_init "$1" battle
start_game

wait_until title 10 text_is "$BAND_TITLE" "ORBITRAID - Push Return to start"

# capital: the player's money on the current shot, or "?" when unreadable.
capital() {
    local line
    line=$(read_text "$BAND_CAPITAL")
    if [[ $line =~ ^Capital:\ ([0-9]+)\$$ ]]; then echo "${BASH_REMATCH[1]}"; else echo "?"; fi
}

# built_on_selection KIND BEFORE MOST: whether the selected tile now shows a
# building of KIND, at least 8 of its pixels more than BEFORE, and the capital
# has fallen to MOST or below. Tiles near the poles are small, and a building
# of the same kind may stand next door: its pixels are counted as an increase.
built_on_selection() {
    local kind=$1 before=$2 most=$3 found now
    found=$(count_near "$kind" "$MARKER_X" "$MARKER_Y" 4) now=$(capital)
    SEEN="$found $kind pixels (before $before), capital $now"
    ((found >= before + 8)) && [[ $now != "?" ]] && ((now <= most))
}

# Prospects around the selected tile and drills a well on each find, while
# oil turns up and the money lasts. Leaves how many wells it built in WELLS.
drill_wells() {
    local col row money wells_before
    WELLS=0
    while ((WELLS < 2)); do
        press 3
        wait_until "prospect-$WELLS" 5 text_matches "$BAND_STATUS" "Oil has been fond at \(([0-9]+)/([0-9]+)\)|No Oil found"
        [[ $SEEN =~ \(([0-9]+)/([0-9]+)\) ]] || break
        col=${BASH_REMATCH[1]} row=${BASH_REMATCH[2]}
        click_tile "$col" "$row"
        wait_until "oil-at-$col-$row-selected" 5 frame_near "$POINTER_X" "$POINTER_Y"
        money=$(capital) wells_before=$(count_near well "$MARKER_X" "$MARKER_Y" 4)
        [[ $money != "?" ]] || fail "capital unreadable in $SHOT"
        press 1
        # 1000 $ less, give or take what the first well earned meanwhile.
        wait_until "well-at-$col-$row" 5 built_on_selection well "$wells_before" $((money - 800))
        WELLS=$((WELLS + 1))
        (($(capital) >= 1500)) || break
    done
}

# Oil is scattered afresh for every match; in the rare match without oil in
# the start land, give up and play the next one.
for match in 1 2 3; do
    press Return
    wait_until "match-$match" 10 text_is "$BAND_CAPITAL" "Capital: 4000$"
    # The computer's land as the match begins, in the middle of the picture:
    # the yardstick for its growth in play.
    face computer
    keep "computer-start-land-$match"
    computer_at_start=$(count_of computer)
    face human
    drill_wells
    ((WELLS > 0)) && break
    note "no oil in the start land of match $match; giving it up"
    select_low_tile
    press Escape
    wait_until "given-up-$match" 5 text_is "$BAND_RESULT" "Looser"
    press space
    wait_until "title-$((match + 1))" 10 text_is "$BAND_TITLE" "ORBITRAID - Push Return to start"
done
((WELLS > 0)) || fail "three matches without oil in the start land"
pass "prospecting found oil, $WELLS well(s) drilled there"

# The wells earn: 100 $ per well every 151 frames.
snap
earned_from=$(capital)
earning() {
    SEEN="capital $(capital)"
    [[ $(capital) != "?" ]] && (($(capital) > earned_from))
}
wait_until wells-earn 10 earning
pass "the wells earn money: $earned_from $ became $(capital) $"

# Meanwhile the computer's land grows; watch it until 5000 $ are there.
face computer
take computer-land
computer_counts=("$(count_of computer)")
rich() {
    local money
    money=$(capital)
    computer_counts+=("$(count_of computer)")
    SEEN="capital $money, ${computer_counts[-1]} computer pixels"
    [[ $money != "?" ]] && ((money >= 5000))
}
wait_until rich-enough 150 rich
# How fast it grows depends on the oil under its land, and land it claims
# near the pole covers few pixels; a twentieth more than at the start of the
# match is growth beyond what the slightly different view can explain. Give a slow
# computer a while longer.
grown() {
    computer_counts+=("$(count_of computer)")
    SEEN="${computer_counts[-1]} computer pixels, $computer_at_start at the start"
    ((computer_counts[-1] >= computer_at_start + computer_at_start / 20))
}
grown || wait_until computer-grows 90 grown
pass "the computer's land grows: $computer_at_start pixels at the start, then ${computer_counts[0]}, then ${computer_counts[-1]}"

# A silo on a plain tile of the player's land.
face human
silo_placed=
for tile in "8 10" "9 10" "8 9" "9 9" "7 10" "8 11" "7 9" "9 11" "7 11"; do
    # shellcheck disable=SC2086
    point_at_tile $tile
    [[ $(tile_at "$POINTER_X" "$POINTER_Y") == human ]] || continue
    xdotool click 1
    wait_until "silo-site-${tile/ /-}" 5 frame_near "$POINTER_X" "$POINTER_Y"
    money=$(capital) silos_before=$(count_near silo "$MARKER_X" "$MARKER_Y" 4)
    [[ $money != "?" ]] || fail "capital unreadable in $SHOT"
    press 2
    wait_until silo-built 5 built_on_selection silo "$silos_before" $((money - 4501))
    silo_placed=$tile
    break
done
[[ -n $silo_placed ]] || fail "no plain tile of the player's land near the start tile to build a silo on"
pass "2 builds a silo on tile ${silo_placed/ //} for 5000 $"
scaled_copy "$SHOT" "$SHOTS_DIR/readme-match.png"

# Aim amid the computer's land and right-click now and then: the status line
# shows the silo's load until it is full, and then it fires. The computer
# fires back only if it owns a silo when the player fires, so near the top
# the player waits a while for one to show; and aims away from its silos,
# since a strike on its only silo would keep it from firing back.
choose_aim() {
    local n cx cy x y quarter candidate distance nearest best=-1 sn sx sy
    snap
    read -r n cx cy < <(centroid computer)
    local candidates=("$cx $cy")
    for quarter in "0 28 $cx $cy" "$cx 28 320 $cy" "0 $cy $cx 222" "$cx $cy 320 222"; do
        read -r n x y < <(centroid computer "$quarter")
        ((n >= 300)) && candidates+=("$x $y")
    done
    for candidate in "${candidates[@]}"; do
        read -r x y <<<"$candidate"
        (($(count_of computer "$((x - 12)) $((y - 12)) $((x + 13)) $((y + 13))") >= 300)) || continue
        nearest=100000
        # shellcheck disable=SC2086
        while read -r sn sx sy; do
            [[ -n $sn ]] && ((sn >= 15)) || continue
            distance=$(((sx - x) * (sx - x) + (sy - y) * (sy - y)))
            ((distance < nearest)) && nearest=$distance
        done < <(shot_tool blobs "$SHOT" none silo $PLAY_AREA)
        ((nearest > best)) && best=$nearest AIM_X=$x AIM_Y=$y
    done
    ((best >= 0)) || fail "nowhere to aim amid the computer's land (in $SHOT)"
    xdotool mousemove --window "$GAME_WINDOW" "$AIM_X" "$AIM_Y"
}

face computer
choose_aim
loads=(0)
waited=0
fired() {
    if ((loads[-1] >= 80)); then
        choose_aim
        if (($(count_of silo) < 20 && waited < 60)); then
            SEEN="the silo is at ${loads[-1]} %; waiting for the computer to build a silo"
            waited=$((waited + 1))
            sleep 1
            return 1
        fi
    fi
    xdotool click 3
    sleep 0.1
    snap
    SEEN=$(read_text "$BAND_STATUS")
    [[ $SEEN =~ ^([0-9]+)%\ loaded$ ]] && loads+=("${BASH_REMATCH[1]}")
    [[ $SEEN == "Rocket launched" ]] || {
        sleep 2
        return 1
    }
}
wait_until rocket-launched 180 fired
launched=$SHOT
target=$(read_text "$BAND_PICK")
((${#loads[@]} >= 3 && loads[1] < loads[-1])) || fail "the silo's load did not show rising: ${loads[*]:1}"
pass "right clicks show the silo loading (${loads[*]:1} %), then 'Rocket launched' at tile $target"
target_x=$AIM_X target_y=$AIM_Y
target_block="$((target_x - 12)) $((target_y - 12)) $((target_x + 13)) $((target_y + 13))"
computer_at_target=$(count_of computer "$target_block")
computer_armed=$(count_of silo)
((computer_armed >= 20)) ||
    note "the computer owned no silo in sight when the player fired: it will not fire back, the red alert goes unchecked"

# From here on several things happen at once: the rocket comes round the
# left rim and flies to the aim, it strikes there, and meanwhile the
# computer fires back and its launch alert tints the background red.
band="0 $((target_y - 30)) $target_x $((target_y + 30))"
rim_x=$(awk -v y="$target_y" 'BEGIN { printf "%d", 160 - sqrt(120 * 120 - (y - 120) ^ 2) }')
track=()

# Follows the rocket from the rim: something drawn with the marker textures
# that was not there at the launch, moving right. (The computer's rockets fly
# the other way.)
rocket_followed() {
    local n x y
    # shellcheck disable=SC2086
    while read -r n x y; do
        [[ -n $n ]] && ((n >= 2)) || continue
        if ((${#track[@]} == 0)); then
            ((x <= rim_x + 25)) || continue
        else
            ((x >= track[-1] && x <= track[-1] + 40)) || continue
        fi
        track+=("$x")
        break
    done < <(shot_tool blobs "$SHOT" "$launched" marker $band)
    ((${#track[@]} >= 2 && track[-1] >= track[0] + 30))
}
struck() {
    local left free
    left=$(count_of computer "$target_block") free=$(count_of free "$target_block")
    ((left * 3 < computer_at_target && free >= 150))
}
tinted() {
    local r g b
    read -r r g b < <(shot_tool pixel "$SHOT" 2 120)
    ((r >= 60 && g == 0 && b == 51))
}

rocket_seen='' strike_seen='' tint_seen=''
after_launch() {
    if [[ -z $rocket_seen ]] && rocket_followed; then
        keep rocket-flies
        rocket_seen=$SHOT
    elif [[ -n $rocket_seen && -z $strike_seen ]] && struck; then
        keep strike
        strike_seen=$SHOT
    fi
    if [[ -z $tint_seen ]] && tinted; then
        keep red-alert
        tint_seen=$SHOT
    fi
    SEEN="rocket track x ${track[*]}; strike ${strike_seen:-not yet}; red ${tint_seen:-not yet}"
    [[ -n $rocket_seen && -n $strike_seen ]] && { [[ -n $tint_seen ]] || ((computer_armed < 20)); }
}
wait_until all-seen 90 after_launch
pass "the rocket flies in over the rim towards the aim (x ${track[*]})"
pass "the strike clears the computer's land around the aim ($computer_at_target computer pixels before)"
[[ -z $tint_seen ]] || pass "the computer fires back: the background pulses red"

# Giving up, and the close box on the result screen.
select_low_tile
press Escape
wait_until looser 5 text_is "$BAND_RESULT" "Looser"
close_game "on the result screen"
