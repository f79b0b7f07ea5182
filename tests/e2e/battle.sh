#!/usr/bin/env bash
# A whole battle, played as a person plays it: prospect from the start tile
# and drill wells where oil was found, watch them earn money while the
# computer builds, build a silo once 5000 $ are there, aim at the computer's
# start tile and fire when the silo is full, see the background pulse red as
# the computer fires back, the rocket fly in over the globe's rim and strike.
# Takes the README's picture of a match in progress.
#
# The match is seeded and foreseen with the game's own code: the texts the
# prospects show, the tiles the wells go on, where the computer builds its
# first well and its silo, so each of them is checked exactly. The
# computer's plan is known up to the player's launch as long as the player
# fires before the computer has reason to fire on its own; the forecast
# gives the last play frame that holds, and a frame counter checks it.
source "$(dirname "$0")/e2e-lib.sh"
e2e_init "$1" "$2" battle
start_game 58

SILO_SITES=("8 10" "9 10" "8 9" "9 9" "7 10" "8 11" "7 9" "9 11" "7 11")
FORESEEN_FRAMES=15000 # the computer's plan is looked at this far
FULL_CHARGE_FRAMES=2500
MARGIN_FRAMES=300 # for the test to see what the game did, beyond the frame it did it in
TARGET="42 10" # the computer's start tile
# Faced, it stands three rows above the middle of the picture: clear of
# the result word, should a strike end the match while the test looks.
FACE_FOR_TARGET="42 13"

# --- What the seed gives -----------------------------------------------------

unsuitable() { fail "seed $GAME_SEED does not give the battle this test plays: $*; choose another"; }

# found STATUS: the tile a prospect's status line names, as "COL ROW".
found() { [[ $1 =~ ^Oil\ has\ been\ fond\ at\ \(([0-9]+)/([0-9]+)\)$ ]] && echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"; }

first_status=$(forecast prospect 8 10)
tile=$(found "$first_status") || unsuitable "no oil around the start tile ('$first_status')"
read -r well1_col well1_row <<<"$tile"
second_status=$(forecast build "$well1_col" "$well1_row" well prospect "$well1_col" "$well1_row" | tail -n 1)
tile=$(found "$second_status") || unsuitable "no second oil ('$second_status')"
read -r well2_col well2_row <<<"$tile"
human_actions=(build "$well1_col" "$well1_row" well build "$well2_col" "$well2_row" well)
silo_site=
for site in "${SILO_SITES[@]}"; do
    # shellcheck disable=SC2086
    if [[ $(forecast "${human_actions[@]}" tile $site | tail -n 1) == human* ]]; then
        silo_site=$site
        break
    fi
done
[[ -n $silo_site ]] || unsuitable "no plain land of the player's near the start tile for a silo"
read -r silo_col silo_row <<<"$silo_site"
human_actions+=(build "$silo_col" "$silo_row" silo)

# The computer's buildings; the forecast ends where the computer would fire
# on its own, or its land could meet the player's.
computer_plan=$(forecast "${human_actions[@]}" computer $FORESEEN_FRAMES 2>"$WINDOW_TEST_TMP/forecast.err" |
    grep -E '^[0-9]+ (well|silo) ') || true
limit=$(sed -nE 's/.*from play frame ([0-9]+) on.*/\1/p' "$WINDOW_TEST_TMP/forecast.err")
limit=${limit:-$FORESEEN_FRAMES}
first_building=$(head -n 1 <<<"$computer_plan")
[[ $first_building == "1 well "* ]] || unsuitable "the computer builds no well in its first frame"
read -r _ _ first_col first_row <<<"$first_building"
computer_silos=$(grep ' silo ' <<<"$computer_plan") || unsuitable "the computer builds no silo"
read -r silo_frame _ csilo_col csilo_row <<<"$(head -n 1 <<<"$computer_silos")"

# The player's strike must land before a second rocket of the computer's
# could: one strike cannot wipe the player out (see below), two could. The
# computer fires once at the launch from the silo it has filled; its next
# rocket needs a second full silo.
# shellcheck disable=SC2086
our_flight=$(forecast flight "$silo_col" "$silo_row" $TARGET)
((our_flight < FULL_CHARGE_FRAMES)) || unsuitable "the rocket flies longer than a silo takes to refill"
second_full=$limit
second_silo_frame=$(sed -n '2p' <<<"$computer_silos" | cut -d' ' -f1)
[[ -z $second_silo_frame ]] || ((second_silo_frame + FULL_CHARGE_FRAMES > limit)) ||
    second_full=$((second_silo_frame + FULL_CHARGE_FRAMES))
flights=()
while read -r _ _ col row; do
    for building in "$well1_col $well1_row" "$well2_col $well2_row" "$silo_col $silo_row"; do
        # shellcheck disable=SC2086
        flights+=(flight "$col" "$row" $building)
    done
done <<<"$computer_silos"
their_shortest=$(forecast "${flights[@]}" | sort -n | head -n 1)
last_launch=$((second_full + their_shortest - our_flight - 1))
((last_launch < limit)) || last_launch=$((limit - 1))

# A strike clears at most 25 tiles of 100 people, and a side collapses at
# two fifths of its peak; with its three buildings the player keeps enough.
read -r human_peak _ <<<"$(forecast "${human_actions[@]}" peaks | tail -n 1)"
((human_peak - 300 - 2500 > human_peak * 2 / 5)) || unsuitable "one strike could wipe out the player ($human_peak people at most)"
note "seed $GAME_SEED: wells on $well1_col/$well1_row and $well2_col/$well2_row, a silo on $silo_col/$silo_row;" \
    "the computer's first well on $first_col/$first_row, its silo on $csilo_col/$csilo_row in play frame $silo_frame;" \
    "the player must fire by play frame $last_launch"

# --- Play ----------------------------------------------------------------------

wait_for title 10 text title "$TITLE_TEXT" >/dev/null
before_play=$(frames_now)
press Return
wait_for play-starts 10 text capital 'Capital: 4000$' >/dev/null

# The computer drills in its first frame of play, where the forecast said.
step 20 face "$first_col" "$first_row" >/dev/null
point_at "$first_col" "$first_row"
wait_for computer-first-well 5 class-at "$POINTER_X" "$POINTER_Y" well >/dev/null
pass "the computer's first well stands on tile $first_col/$first_row, as foreseen"

# prospect_and_drill STATUS COL ROW CAPITAL: 3 on the selected tile shows
# the foreseen STATUS; the tile it names is selected and 1 drills a well
# there, for 500 $ and 1000 $. The wells pay 100 $ at a time, so the capital
# then reads CAPITAL plus whole hundreds.
prospect_and_drill() {
    press 3
    wait_for "prospected-for-$2-$3" 5 text status "$1" >/dev/null
    select_tile "$2" "$3"
    press 1
    wait_for "well-$2-$3" 5 count-near "$POINTER_X" "$POINTER_Y" well 8 >/dev/null
    wait_for "paid-well-$2-$3" 5 capital-near "$4" >/dev/null
}

# Prospect from the start tile, drill on the find, prospect around the new
# well and drill again.
step 20 face 8 10 >/dev/null
prospect_and_drill "$first_status" "$well1_col" "$well1_row" 2500
prospect_and_drill "$second_status" "$well2_col" "$well2_row" 1000
second_well_frame=$(frames_now)
pass "prospecting showed '$first_status' and '$second_status', as foreseen; wells drilled on both finds"

seen=$(within_frames 400 wait wells-earn capital-near 1100)
pass "the wells earn money: $seen"

# The computer's silo goes up where the forecast said. Built before the
# player's, it is full by the time the player's is, and fires back.
step 20 face "$csilo_col" "$csilo_row" >/dev/null
point_at "$csilo_col" "$csilo_row"
by_frame $((before_play + silo_frame + MARGIN_FRAMES)) wait computer-silo class-at "$POINTER_X" "$POINTER_Y" silo >/dev/null
pass "the computer's silo stands on tile $csilo_col/$csilo_row, as foreseen"

# Two wells pay 200 $ every 151 frames: 4000 more in 3020 frames at most.
seen=$(by_frame $((second_well_frame + 3020 + MARGIN_FRAMES)) wait rich-enough capital-near 5000)
select_tile "$silo_col" "$silo_row"
press 2
wait_for silo-built 5 count-near "$POINTER_X" "$POINTER_Y" silo 8 >/dev/null
wait_for paid-silo 5 capital-near 0 >/dev/null
silo_built_frame=$(frames_now)
pass "2 builds a silo on tile $silo_col/$silo_row for 5000 $ ($seen before)"
scaled_copy "$(last_shot)" "$SHOTS_DIR/readme-match.png"

# Aim at the computer's start tile and right-click now and then: the status
# line shows the silo's load until it is full, and then it fires.
# shellcheck disable=SC2086
step 20 face $FACE_FOR_TARGET >/dev/null
# shellcheck disable=SC2086
point_at $TARGET
loads=$(by_frame $((silo_built_frame + FULL_CHARGE_FRAMES + MARGIN_FRAMES)) fire)
launch_frame=$(($(frames_now) - before_play))
read -r first_load last_load clicks <<<"$loads"
((first_load < last_load && last_load < 100)) || fail "the silo's load did not show rising before it fired: $loads"
((launch_frame <= last_launch)) ||
    fail "the player fired by play frame $launch_frame, later than the forecast holds ($last_launch): the test's steps took too many frames"
pass "$clicks right clicks show the silo loading from $first_load% to $last_load%," \
    "then 'Rocket launched' at tile ${TARGET/ //} by play frame $launch_frame"

# The computer fires back at once: its launch alert tints the background.
within_frames 240 wait red-alert red >/dev/null
pass "the computer fires back: the background pulses red"

# The rocket comes round the left rim towards the aim, and strikes there.
launched_frame=$(frames_now)
track=$(by_frame $((launched_frame + our_flight)) follow-rocket "$POINTER_Y")
pass "the rocket flies in over the rim towards the aim ($track)"
by_frame $((launched_frame + our_flight + MARGIN_FRAMES)) wait strike class-at "$POINTER_X" "$POINTER_Y" free >/dev/null
pass "the strike leaves tile ${TARGET/ //} free land"

close_game "after the strike"
