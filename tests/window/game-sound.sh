#!/usr/bin/env bash
# What the game plays, heard through SDL's disk audio driver, which writes the
# device's stream to a file at the pace a sound card plays it. The title is
# silent; Return is heard as the match starts; then, while nothing happens,
# play is silent (the computer builds and prospects without a sound); a
# prospect is heard within a few frames of its key; after M nothing is heard,
# after M again it is. Then the game with a driver that cannot open, a file
# the driver cannot make, and a device lost as soon as it plays: each time the
# game shows its title, plays, shows no box and closes with status 0.
#
# The recording stays in the build folder's e2e-shots/sound, with a
# spectrogram of it when sox is installed.
source "$(dirname "$0")/../e2e/e2e-lib.sh"
e2e_init "$1" "$2" sound
need_built orbitraid-seeded orbitraid-sound-scan

RATE=48000
# "Within a few frames": the frame that reads the key, then the sound's way
# through the queue the game keeps a little over a frame ahead (up to six
# frames on a busy machine) and the device, and the frame counter's own lag.
FEW_FRAMES=12
# Of play with nothing happening, heard to be silent.
QUIET_SECONDS=2
PLAYED=$SHOTS_DIR/played.raw

scan() { "$BUILD_DIR/orbitraid-sound-scan" "$1" "$PLAYED" "${@:2}"; }
samples_played() { scan length 2>/dev/null || echo 0; }
ms_of() { echo $(($1 * 1000 / RATE)); }

# the game seeded, its sound written to PLAYED; DRIVER and FILE for SDL.
start_game_with_sound() {
    GAME_SEED=$1
    show_game env SDL_AUDIODRIVER="$2" SDL_DISKAUDIOFILE="$3" "$BUILD_DIR/orbitraid-seeded" "$GAME_SEED"
    xdotool windowfocus --sync "$GAME_WINDOW"
    start_frame_counter
}

# played_beyond SAMPLES: true once the device has played that far.
played_beyond() {
    SEEN="$(samples_played) samples played"
    (($(samples_played) > $1))
}

# sound_after FROM: true once a sound has been played at or after FROM;
# leaves where in ONSET.
sound_after() { ONSET=$(scan first-sound "$1"); }

# press_and_hear KEY WHAT: presses KEY and waits until a sound follows it in
# what the device played, giving up once the game has shown FEW_FRAMES
# frames more (its own clock, however busy the machine). Leaves the delay
# in samples from where the device was at the key in DELAY.
press_and_hear() {
    local key=$1 what=$2 from frames
    from=$(samples_played)
    frames=$(($(frames_now) + FEW_FRAMES))
    press "$key"
    poll_until 20 "$what heard within $FEW_FRAMES frames of $key" heard_by_frame "$from" "$frames"
    DELAY=$((ONSET - from))
    note "$what: first sample $(ms_of "$DELAY") ms of sound after the stream's place at the key"
}
heard_by_frame() {
    sound_after "$1" && return 0
    if (($(frames_now) > $2)); then
        sound_after "$1" && return 0 # it may have come with the last frame
        fail "nothing heard after $2 frames; the game has shown $(frames_now)"
    fi
    return 1
}

# silent_between FROM TO WHAT: nothing but silence was played in [FROM, TO).
silent_between() {
    local peak
    peak=$(scan peak "$1" "$2")
    [[ $peak == 0.0000 ]] ||
        fail "$3: a sound at $(scan first-sound "$1") samples, peak $peak, where silence was due from $1 to $2"
}

# sound_ended_since FROM: the last sound after FROM lies a second back in
# what has been played; leaves where it ended in ENDED.
sound_ended_since() {
    local last played
    last=$(scan last-sound "$1") || return 1
    played=$(samples_played)
    SEEN="last sound at $last of $played samples"
    ((played - last > RATE)) && ENDED=$((last + 1))
}

# ---- a match heard

start_game_with_sound 2 disk "$PLAYED"
expect_title_screen
poll_until 10 "half a second of the title's sound" played_beyond $((RATE / 2))
silent_between 0 "$(samples_played)" "the title screen"
pass "the title screen is silent ($(ms_of "$(samples_played)") ms played)"

press_and_hear Return "the match's start"
wait_for play-starts 10 text population "Population: 4800/4800" >/dev/null
pass "Return is heard as the match starts"

poll_until 10 "the start's sound to end" sound_ended_since "$ONSET"
quiet_from=$ENDED
poll_until 20 "$QUIET_SECONDS s of play after the start's sound" played_beyond $((quiet_from + QUIET_SECONDS * RATE))
quiet_to=$(samples_played)
silent_between "$quiet_from" "$quiet_to" "play with nothing happening"
pass "play is silent while nothing happens: $(ms_of $((quiet_to - quiet_from))) ms"

press_and_hear 3 "a prospect"
wait_for prospected 5 text capital 'Capital: 3500$' >/dev/null
prospect_peak=$(scan peak "$ONSET" $((ONSET + RATE / 2)))
pass "a prospect is heard within $FEW_FRAMES frames of its key ($(ms_of "$DELAY") ms later in the stream, peak $prospect_peak)"

# Muted: a prospect the game makes (its money shows it) and nothing heard,
# from the key on until well after the prospect's sound would have ended.
poll_until 10 "the prospect's sound to end" sound_ended_since "$ONSET"
muted_from=$(samples_played)
press m
step 5 frames 5 >/dev/null # read by the game before the next key
press 3
wait_for prospected-muted 5 text capital 'Capital: 3000$' >/dev/null
poll_until 20 "a second of sound after the muted prospect" played_beyond $(($(samples_played) + RATE))
silent_between "$muted_from" "$(samples_played)" "a prospect after M"
pass "after M a prospect is made and nothing is heard ($(ms_of $(($(samples_played) - muted_from))) ms of silence)"

press m
step 5 frames 5 >/dev/null
press_and_hear 3 "a prospect after M again"
wait_for prospected-unmuted 5 text capital 'Capital: 2500$' >/dev/null
pass "after M again a prospect is heard"

close_game "after the sounds"
if command -v sox >/dev/null; then
    sox -t raw -r "$RATE" -e signed -b 16 -c 1 "$PLAYED" -n spectrogram -x 1200 -y 300 -z 90 \
        -t "what the game played" -o "$SHOTS_DIR/played.png"
    note "spectrogram of what was played: $SHOTS_DIR/played.png"
fi

# ---- no sound to be had

# only_game_window: exactly one window named ORBITRAID, the game's, and it
# is not a message box.
only_game_window() {
    local shown
    shown=$(visible_windows ORBITRAID)
    [[ $shown == "$GAME_WINDOW" ]] || fail "$1: windows named ORBITRAID: $(echo "$shown" | tr '\n' ' '), not the game's alone"
}

silent_game() {
    local what=$1 driver=$2 file=$3
    start_game_with_sound 2 "$driver" "$file"
    expect_title_screen
    press Return
    wait_for "play-$driver" 10 text population "Population: 4800/4800" >/dev/null
    press 3
    wait_for "prospected-$driver" 5 text capital 'Capital: 3500$' >/dev/null
    only_game_window "$what"
    ! grep -q '^orbitraid:' "$GAME_LOG" || fail "$what: the game reported: $(grep '^orbitraid:' "$GAME_LOG")"
    close_game "$what"
    pass "$what: the game shows its title, plays and closes with status 0, without a box"
}

silent_game "with an audio driver that does not exist" no-such-driver ""
silent_game "with a file the disk driver cannot make" disk "$WINDOW_TEST_TMP/no-such-folder/played.raw"
silent_game "with a device lost as soon as it plays" disk /dev/full
