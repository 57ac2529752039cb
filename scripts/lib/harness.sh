# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The small helpers every test script shares: time, waiting for a condition,
# holding one, processes, the Windows program's windows as Wine's X11
# driver shows them, and waiting for those to be exactly the ones expected,
# saying which were seen when they are not. Sourced; defines functions
# only, changes nothing.
# tests/shell/harness.bats tests them.

# Milliseconds since the epoch.
now_ms() { date +%s%3N; }

# "N ms" since a time from now_ms, for the reaction times printed with checks.
took() {  # start_ms
    echo "$(($(now_ms) - $1)) ms"
}

# Whole milliseconds of a duration in seconds ("10", "1.5", "0.25").
seconds_to_ms() {  # seconds
    [[ $1 =~ ^([0-9]+)(\.([0-9]{1,3}))?$ ]] || { echo "seconds expected, got '$1'" >&2; return 2; }
    local fraction=${BASH_REMATCH[3]}000
    echo $((10#${BASH_REMATCH[1]} * 1000 + 10#${fraction:0:3}))
}

# Succeeds as soon as the command does; fails once it has not within the
# limit. The command is tried every tenth of a second and once more after
# the limit has passed, so a condition that turns true just then counts.
wait_for() {  # limit_seconds command...
    local limit deadline
    limit=$(seconds_to_ms "$1") || return 2
    deadline=$(($(now_ms) + limit))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Succeeds when the command keeps succeeding for the whole duration; fails
# as soon as it does not. It is tried every tenth of a second, the last time
# once the duration has passed: what is held is never cut short.
holds() {  # seconds command...
    local duration deadline
    duration=$(seconds_to_ms "$1") || return 2
    deadline=$(($(now_ms) + duration))
    shift
    while :; do
        "$@" || return 1
        [ "$(now_ms)" -lt "$deadline" ] || return 0
        sleep 0.1
    done
}

# The process has ended (or never was one of ours).
ended() {  # pid
    ! kill -0 "$1" 2>/dev/null
}

# ---- windows of the Windows program -----------------------------------------

# "WxH+X+Y" of a window in root coordinates.
window_geometry() {  # window id
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h "+" x "+" y}'
}

# Geometry "WxH+X+Y" of every shown window of the program, sorted.
program_windows() {
    local id
    for id in $(xdotool search --onlyvisible --class tarnwick.exe 2>/dev/null); do
        window_geometry "$id"
    done | sort
}

# The clock windows: every shown window of the program but the 1x1 ones.
clock_windows() { program_windows | grep -v '^1x1+' || true; }

# The area "WxH+X+Y" of the screen shows more than flat colour: a window
# there has drawn something (text is drawn with many shades of its colour).
painted() {  # geometry
    local colours
    colours=$(import -window root -crop "$1" +repage png:- 2>/dev/null | convert png:- -format '%k' info: 2>/dev/null) \
        || return 1
    [ "${colours:-0}" -gt 4 ]
}
all_clocks_painted() {
    local geometry
    for geometry in $(clock_windows); do painted "$geometry" || return 1; done
}

# ---- windows that must be exactly where expected ------------------------------

# Geometries, one a line on input, sorted onto one line: how a listing of
# windows and the list it must equal are compared and shown.
sorted_line() { LC_ALL=C sort | paste -sd ' ' -; }

# The geometries given, as sorted_line puts them (an empty one stays: it
# can never match, as no window has an empty geometry).
expected_line() {  # geometries...
    [ $# -eq 0 ] || printf '%s\n' "$@" | sorted_line
}

# What windows_match saw on its last try, for the reports below.
windows_seen=
windows_match() {  # lister expected_line
    windows_seen=$("$1" | sorted_line)
    [ "$windows_seen" = "$2" ]
}

# The report of a listing that was not what it had to be; the failing
# check's own line (fail "…") follows it.
report_windows() {  # what expected_line
    printf '%s\n' "$1:" "  expected: ${2:-(none)}" "  seen:     ${windows_seen:-(none)}" >&2
}

# Waits, for up to limit seconds (as wait_for), until the listing command
# prints exactly the geometries given, one a line, in any order: no more, no
# fewer. When it does not, prints what was expected and what it showed at
# the last try.
windows_become() {  # limit_seconds lister geometries...
    local limit=$1 lister=$2 expected status=0
    shift 2
    expected=$(expected_line "$@")
    wait_for "$limit" windows_match "$lister" "$expected" || status=$?
    [ "$status" -ne 1 ] || report_windows "$lister, waited $limit s" "$expected"
    return "$status"
}

# The same held for the whole duration (as holds): fails as soon as the
# listing is anything else, printing what was expected, what was seen and
# when.
windows_stay() {  # seconds lister geometries...
    local duration=$1 lister=$2 expected started status=0
    shift 2
    expected=$(expected_line "$@")
    started=$(now_ms)
    holds "$duration" windows_match "$lister" "$expected" || status=$?
    [ "$status" -ne 1 ] || report_windows "$lister, to stay for $duration s; changed after $(took "$started")" "$expected"
    return "$status"
}

# The program's clock windows (clock_windows) exactly these, within the limit.
clock_windows_become() {  # limit_seconds geometries...
    windows_become "$1" clock_windows "${@:2}"
}
