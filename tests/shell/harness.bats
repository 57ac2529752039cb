#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# The shared helpers of the test scripts (scripts/lib/harness.sh). Nothing
# here depends on how fast the machine is: the waits are checked by what
# was tried and when, never by how quickly they ended.

setup() {
    # shellcheck source=scripts/lib/harness.sh
    source "$BATS_TEST_DIRNAME/../../scripts/lib/harness.sh"
    tries_file=$BATS_TEST_TMPDIR/tries
    echo 0 >"$tries_file"
}

# Counts its calls in $tries_file; succeeds from call $1 on (never with 0).
succeeds_from_try() {
    local tries
    tries=$(($(<"$tries_file") + 1))
    echo "$tries" >"$tries_file"
    [ "$1" -gt 0 ] && [ "$tries" -ge "$1" ]
}
tries() { cat "$tries_file"; }

@test "now_ms is the wall-clock time in milliseconds" {
    local before after now
    before=$(date +%s)
    now=$(now_ms)
    after=$(date +%s)
    [[ $now =~ ^[0-9]{13}$ ]]
    [ "$now" -ge $((before * 1000)) ]
    [ "$now" -lt $(((after + 1) * 1000)) ]
}

@test "now_ms does not go back between two calls" {
    local first second
    first=$(now_ms)
    second=$(now_ms)
    [ "$second" -ge "$first" ]
}

@test "took prints the milliseconds since its start" {
    local start
    start=$(($(now_ms) - 1500))
    run took "$start"
    [ "$status" -eq 0 ]
    [[ $output =~ ^([0-9]+)\ ms$ ]]
    [ "${BASH_REMATCH[1]}" -ge 1500 ]
}

@test "seconds_to_ms reads whole and decimal seconds" {
    [ "$(seconds_to_ms 10)" = 10000 ]
    [ "$(seconds_to_ms 1.5)" = 1500 ]
    [ "$(seconds_to_ms 0.25)" = 250 ]
    [ "$(seconds_to_ms 0.125)" = 125 ]
    [ "$(seconds_to_ms 1.05)" = 1050 ]
    # Leading zeros are decimal, not octal.
    [ "$(seconds_to_ms 08)" = 8000 ]
    [ "$(seconds_to_ms 0.08)" = 80 ]
    [ "$(seconds_to_ms 0)" = 0 ]
}

@test "seconds_to_ms refuses what is not a duration" {
    local bad
    for bad in "" abc -1 1.2345 1. .5 "1 2"; do
        run seconds_to_ms "$bad"
        [ "$status" -eq 2 ]
        [[ $output == *"seconds expected"* ]]
    done
}

@test "wait_for succeeds at once when the condition holds, trying it once" {
    run wait_for 30 succeeds_from_try 1
    [ "$status" -eq 0 ]
    [ "$(tries)" -eq 1 ]
}

@test "wait_for keeps trying until the condition turns true, and stops there" {
    run wait_for 30 succeeds_from_try 4
    [ "$status" -eq 0 ]
    [ "$(tries)" -eq 4 ]
}

@test "wait_for hands the command its arguments as they are" {
    local file="$BATS_TEST_TMPDIR/a file with spaces"
    : >"$file"
    run wait_for 5 test -e "$file"
    [ "$status" -eq 0 ]
}

@test "wait_for fails once the limit has passed, not before, and tries once more after it" {
    local started finished
    started=$(now_ms)
    run wait_for 0.3 succeeds_from_try 0
    finished=$(now_ms)
    [ "$status" -eq 1 ]
    [ $((finished - started)) -ge 300 ]
    [ "$(tries)" -ge 2 ]
}

@test "wait_for counts a condition that turns true just as the limit passes" {
    local turns_true_at
    turns_true_at=$(($(now_ms) + 300))
    after_the_limit() { [ "$(now_ms)" -ge "$turns_true_at" ]; }
    run wait_for 0.3 after_the_limit
    [ "$status" -eq 0 ]
}

@test "wait_for with no time tries exactly once" {
    run wait_for 0 succeeds_from_try 0
    [ "$status" -eq 1 ]
    [ "$(tries)" -eq 1 ]
}

@test "wait_for refuses a limit that is not a duration, without running the command" {
    run wait_for soon succeeds_from_try 1
    [ "$status" -eq 2 ]
    [ "$(tries)" -eq 0 ]
}

@test "holds succeeds when the condition lasts, tried last after the duration" {
    local started last_try
    started=$(now_ms)
    record_try() { now_ms >"$BATS_TEST_TMPDIR/last-try"; }
    run holds 0.3 record_try
    [ "$status" -eq 0 ]
    last_try=$(<"$BATS_TEST_TMPDIR/last-try")
    [ $((last_try - started)) -ge 300 ]
}

@test "holds fails as soon as the condition does" {
    fails_on_try_3() { ! succeeds_from_try 3; }
    run holds 30 fails_on_try_3
    [ "$status" -eq 1 ]
    [ "$(tries)" -eq 3 ]
}

@test "holds fails at once when the condition does not hold at all" {
    run holds 30 false
    [ "$status" -eq 1 ]
}

@test "holds refuses a duration that is not one" {
    run holds 2s true
    [ "$status" -eq 2 ]
}

@test "ended tells an ended process from a running one" {
    sleep 0 &
    local pid=$!
    wait "$pid"
    run ended "$pid"
    [ "$status" -eq 0 ]
    run ended $$
    [ "$status" -eq 1 ]
}

# xwininfo and xdotool are stood in for by functions: what is tested is how
# their answers are read.
xwininfo_of() {  # id width height x y
    printf '%s\n' "xwininfo: Window id: $1 \"tarnwick\"" "" \
        "  Absolute upper-left X:  $4" "  Absolute upper-left Y:  $5" \
        "  Relative upper-left X:  0" "  Relative upper-left Y:  0" \
        "  Width: $2" "  Height: $3" "  Depth: 24" "  Map State: IsViewable"
}
stand_in_windows() {
    xdotool() { printf '%s\n' 11 12 13 14; }
    xwininfo() {
        case $2 in
            11) xwininfo_of 11 150 48 5602 1032 ;;
            12) xwininfo_of 12 1 1 0 0 ;;
            13) xwininfo_of 13 150 48 3682 1032 ;;
            14) xwininfo_of 14 62 48 3840 1032 ;;
        esac
    }
}

@test "window_geometry reads the size and the absolute position" {
    stand_in_windows
    run window_geometry 14
    [ "$status" -eq 0 ]
    [ "$output" = "62x48+3840+1032" ]
}

@test "program_windows lists every shown window, sorted" {
    stand_in_windows
    run program_windows
    [ "$status" -eq 0 ]
    [ "$output" = "$(printf '%s\n' 150x48+3682+1032 150x48+5602+1032 1x1+0+0 62x48+3840+1032)" ]
}

@test "clock_windows leaves out the 1x1 windows" {
    stand_in_windows
    run clock_windows
    [ "$status" -eq 0 ]
    [ "$output" = "$(printf '%s\n' 150x48+3682+1032 150x48+5602+1032 62x48+3840+1032)" ]
}

@test "clock_windows is empty, and succeeds, when the program shows nothing" {
    xdotool() { return 1; }
    run clock_windows
    [ "$status" -eq 0 ]
    [ -z "$output" ]
}

# ---- windows_become, windows_stay -----------------------------------------

# A listing of windows that counts its calls; from call $turn_at on it
# lists $later, before that $first (geometries, space-separated).
first=
later=
turn_at=1
listing() {
    local tries geometry list
    tries=$(($(<"$tries_file") + 1))
    echo "$tries" >"$tries_file"
    list=$first
    [ "$tries" -lt "$turn_at" ] || list=$later
    for geometry in $list; do echo "$geometry"; done
}

@test "windows_become succeeds when the windows are exactly those, in any order given" {
    later="150x48+3682+1032 150x48+5602+1032"
    run windows_become 30 listing 150x48+5602+1032 150x48+3682+1032
    [ "$status" -eq 0 ]
    [ -z "$output" ]
    [ "$(tries)" -eq 1 ]
}

@test "windows_become waits until the windows turn right, and stops there" {
    first="150x48+3682+1032"
    later="150x48+3682+1032 150x48+5602+1032"
    turn_at=4
    run windows_become 30 listing 150x48+3682+1032 150x48+5602+1032
    [ "$status" -eq 0 ]
    [ "$(tries)" -eq 4 ]
}

@test "windows_become fails on a window too many, printing what was expected and what was seen" {
    later="150x48+3682+1032 150x48+5602+1032"
    run windows_become 0.3 listing 150x48+5602+1032
    [ "$status" -eq 1 ]
    [ "$(tries)" -ge 2 ]
    [[ $output == "listing, waited 0.3 s:"* ]]
    [[ $output == *"  expected: 150x48+5602+1032"* ]]
    [[ $output == *"  seen:     150x48+3682+1032 150x48+5602+1032"* ]]
}

@test "windows_become fails on a window missing, and shows the last listing it saw" {
    first="150x48+5602+1032"
    later="62x48+3840+1032"
    turn_at=3
    run windows_become 0.5 listing 150x48+3682+1032 150x48+5602+1032
    [ "$status" -eq 1 ]
    [[ $output == *"  expected: 150x48+3682+1032 150x48+5602+1032"* ]]
    [[ $output == *"  seen:     62x48+3840+1032"* ]]
}

@test "windows_become with no geometries wants no window at all" {
    run windows_become 30 listing
    [ "$status" -eq 0 ]
    later="1x1+0+0"
    run windows_become 0 listing
    [ "$status" -eq 1 ]
    [[ $output == *"  expected: (none)"* ]]
    [[ $output == *"  seen:     1x1+0+0"* ]]
    later=
    run windows_become 0 listing 150x48+3682+1032
    [ "$status" -eq 1 ]
    [[ $output == *"  seen:     (none)"* ]]
}

@test "windows_become never matches an empty geometry among those expected" {
    later="150x48+3682+1032"
    run windows_become 0 listing "" 150x48+3682+1032
    [ "$status" -eq 1 ]
}

@test "windows_become refuses a limit that is not a duration, without listing" {
    run windows_become soon listing
    [ "$status" -eq 2 ]
    [ "$(tries)" -eq 0 ]
    [[ $output != *expected:* ]]
}

@test "windows_stay succeeds when the windows stay those for the whole duration" {
    later="150x48+3682+1032 150x48+5602+1032"
    run windows_stay 0.3 listing 150x48+5602+1032 150x48+3682+1032
    [ "$status" -eq 0 ]
    [ -z "$output" ]
    [ "$(tries)" -ge 2 ]
}

@test "windows_stay fails as soon as they change, printing both and when" {
    first="150x48+3682+1032"
    later="150x48+3682+1032 150x48+5602+1032"
    turn_at=3
    run windows_stay 30 listing 150x48+3682+1032
    [ "$status" -eq 1 ]
    [ "$(tries)" -eq 3 ]
    [[ $output =~ "listing, to stay for 30 s; changed after "[0-9]+" ms:" ]]
    [[ $output == *"  expected: 150x48+3682+1032"* ]]
    [[ $output == *"  seen:     150x48+3682+1032 150x48+5602+1032"* ]]
}

@test "clock_windows_become compares the clock windows, leaving out the 1x1 ones" {
    stand_in_windows
    run clock_windows_become 0 150x48+3682+1032 62x48+3840+1032 150x48+5602+1032
    [ "$status" -eq 0 ]
    run clock_windows_become 0 150x48+3682+1032 150x48+5602+1032
    [ "$status" -eq 1 ]
    [[ $output == "clock_windows, waited 0 s:"* ]]
    [[ $output == *"  seen:     150x48+3682+1032 150x48+5602+1032 62x48+3840+1032"* ]]
}
