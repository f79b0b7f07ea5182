#!/usr/bin/env bash
# The game never waits on a data file and never reads one without end: a
# named pipe, a socket, a device or a link to one under a data file's name is
# refused at once with the usual box, at start-up and at a later match's
# set-up alike; a huge file is refused after its first bytes.
source "$(dirname "$0")/data-lib.sh"
window_test_init "$1" "${2:-}"
xvfb_start

# How the file is replaced, which file, the words that must explain it.
CASES=(
    "pipe map|named pipe"
    "pipe t1.png|named pipe"
    "pipe-link s3.png|named pipe"
    "socket map|socket"
    "zeros-link t1.png|character device"
    "noise-link t4.png|character device"
    "sparse-zeros t2.png|not a PNG file"
    "sparse-picture t5.png|more than the limit of 32 MiB"
)

replace_file() {
    local how=$1 path=$2
    case $how in
        pipe) rm -f "$path" && mkfifo "$path" ;;
        pipe-link) rm -f "$path" && mkfifo "$path.pipe" && ln -s "$path.pipe" "$path" ;;
        socket) rm -f "$path" && perl -MIO::Socket::UNIX -e \
            'IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 1) or die "$!\n"' "$path" ;;
        zeros-link) ln -sf /dev/zero "$path" ;;
        noise-link) ln -sf /dev/urandom "$path" ;;
        sparse-zeros) rm -f "$path" && truncate -s 1G "$path" ;;
        sparse-picture) truncate -s 1G "$path" ;;  # a real picture, then a gigabyte of nothing
        *) fail "unknown replacement $how" ;;
    esac
}

for entry in "${CASES[@]}"; do
    read -r how file <<<"${entry%%|*}"
    game=$(game_copy "$how-$file")
    replace_file "$how" "$game/$file"
    expect_refusal "$game" "$file" "${entry#*|}"
done

# The map is read again for every match: a pipe put in its place while the
# game runs is refused at the next set-up. Return then Escape play a
# one-frame match; the result screen forgets keys typed before it, so a key
# goes on being pressed until the set-up reads the map.
game=$(game_copy later-match)
start_program "$game/stderr.log" "$game/orbitraid"
pid=$STARTED_PID
window=$(wait_for_window ORBITRAID)
wait_for_pixel "$window" 5 5 "$BACKGROUND"
replace_file pipe "$game/map"
press_key_in "$window" Return
press_key_in "$window" Escape
deadline=$((SECONDS + BOX_SECONDS))
until grep -q "cannot use the data file" "$game/stderr.log"; do
    ((SECONDS < deadline)) || fail "later match: the map was never refused"
    press_key_in "$window" space 2>/dev/null || true
    sleep 0.2
done
box=$(expect_box_line "$game" map "named pipe" "later match")
press_key_in "$box" Return
expect_status "$pid" "$EXIT_BAD_DATA" "later match"
pass "later match: the pipe put in place of the map is refused at the next set-up, status $EXIT_STATUS"
