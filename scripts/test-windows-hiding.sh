#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of how the clocks of the Windows program keep out of the
# way, under Wine on the virtual three-monitor desktop, in a fresh Wine
# prefix:
#   - full screen: a window covering a monitor exactly hides that monitor's
#     clock (EnableHideOnFullScreen) and only that one, its end shows the
#     clock again, both at once when the window tells of its changes as
#     Windows does, and through the slow safety look when it tells of
#     nothing; a window one pixel short of the monitor hides nothing;
#     with ForceClockOnFirstMonitor the same on the primary monitor, where
#     the owning process's name is asked for and a full-screen window of
#     the system's text-input host does not count, nor do the desktop's
#     own windows (classes Progman and WorkerW);
#   - an auto-hidden taskbar (the taskbar record in the registry): the
#     clocks hide and show only while the pointer is on the taskbar's edge
#     row of their monitor, at the bottom and at the top; with
#     DisableHideWithTaskbar they stay;
#   - the remote-desktop client: with EnableHideOnRDP a running process named
#     mstsc.exe hides the clocks within the program's look-up period, its
#     end shows them again.
#
#   scripts/test-windows-hiding.sh [BUILD_DIR]     (default: build-windows)
#
# The full-screen windows and the remote-desktop client are small Win32
# helpers (tests/wine/*.c) built here with mingw-w64; each runs until the
# test creates the stop file it was given. The prefix, the desktop and the
# program helpers are scripts/wine-program-harness.sh's. Screenshots of
# every state go to BUILD_DIR/test-windows-hiding-shots. Exits non-zero on
# the first failing check.
# shellcheck disable=SC2119 # start_program passes its own arguments to the program
set -euo pipefail

tag=test-windows-hiding
# shellcheck source=wine-program-harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-program-harness.sh"
started=$SECONDS

# ---- the helpers ----------------------------------------------------------

build_helper cover_window cover_window.exe -municode -mwindows
# The process of the system's on-screen keyboard and input panel, whose
# full-screen window must not hide the clock.
build_helper cover_window TextInputHost.exe -municode -mwindows
build_helper stand_in_process mstsc.exe -municode -mwindows

stops=$prefix/drive_c/tarnwick-test-stops
mkdir -p "$stops"
helper_count=0
declare -A helper_stop_file=()

start_helper() {  # executable arguments...; sets $helper_pid
    helper_count=$((helper_count + 1))
    local name=stop-$helper_count
    "$wine" "$helpers/$1" "${@:2}" "C:\\tarnwick-test-stops\\$name" >"$shots/helper-$helper_count-$1.log" 2>&1 &
    helper_pid=$!
    running+=("$helper_pid")
    helper_stop_file[$helper_pid]=$name
    helper_log=$shots/helper-$helper_count-$1.log
}

end_helper() {  # pid
    local status=0
    : >"$stops/${helper_stop_file[$1]}"
    wait_for 15 ended "$1" || fail "helper $1 did not end after its stop file appeared"
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "helper $1 ended with $status"
}

# A window of the helper at a rectangle, shown and with exactly that
# rectangle on the Windows side: the precondition of every full-screen check.
cover_shown() {  # title
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}
cover_options=()  # cover_window's options (--class NAME) for the next cover
cover() {  # executable left top width height; sets $cover_pid
    local right=$(($2 + $4)) bottom=$(($3 + $5))
    start_helper "$1" "${cover_options[@]}" "$2" "$3" "$4" "$5"
    cover_options=()
    cover_pid=$helper_pid
    wait_for 30 cover_shown "cover $2,$3 $4x$5" || fail "$1 shows no window at $2,$3 $4x$5"
    wait_for 10 grep -q "shown at ($2, $3, $right, $bottom)" "$helper_log" \
        || fail "$1's window is not at ($2, $3, $right, $bottom): $(cat "$helper_log")"
}

since() { echo "$((($(now_ms) - $1) / 100))" | sed 's/.$/.&/; s/^\./0./'; }  # seconds, one decimal

m1=150x48+1762+1032
m2=150x48+3682+1032
m3=150x48+5602+1032

# ---- full screen ----------------------------------------------------------

reset_settings EnableHideOnFullScreen
start_program
clocks_become 60 "$m2" "$m3" || fail "clocks on monitors 2 and 3 at start"

# A window that goes full screen a while after it is shown, telling of its
# changes as Windows does for every window: the program hears of them
# through its WinEvent hooks (the time taken is printed). On this desktop
# without a window manager the hide itself takes Wine about 2 s (it awaits
# a window manager's answer for the clock's window), and the closing helper
# as long before it announces its own hide; the safety look comes every 6 s.
cover_options=(--announce --grow-after 1500)
cover cover_window.exe 1920 0 1920 1080
t0=$(now_ms)
clocks_become 10 "$m3" \
    || fail "a window going full screen on monitor 2 and telling of it: clocks shown after $(since "$t0") s"
shot full-screen-monitor-2
pass "a window covering monitor 2 exactly, announced, hides clock 2 and not clock 3 (after $(since "$t0") s)"
end_helper "$cover_pid"
t0=$(now_ms)
clocks_become 10 "$m2" "$m3" \
    || fail "clock 2 not back $(since "$t0") s after the announced full-screen window closed"
shot full-screen-monitor-2-closed
pass "closing it, announced, shows clock 2 again (after $(since "$t0") s)"

# The same window telling of nothing, as every other program's window under
# Wine: the program's safety look finds it, and finds it gone.
cover_options=(--grow-after 1500)
cover cover_window.exe 1920 0 1920 1080
t0=$(now_ms)
clocks_become 10 "$m3" || fail "a silent window covering monitor 2 exactly"
pass "a silent window covering monitor 2 exactly hides clock 2 (after $(since "$t0") s)"
end_helper "$cover_pid"
t0=$(now_ms)
clocks_become 10 "$m2" "$m3" || fail "clock 2 not back after the silent window closed"
pass "closing it shows clock 2 again (after $(since "$t0") s)"

# One pixel short of monitor 2 beside a full cover of monitor 3: once clock 3
# hid, a scan has seen both windows; clock 2 must stay through later ones.
# The holds of 8 s outlast a safety look of the program (every 6 s) and the
# 2 s Wine takes to hide a window after one.
cover cover_window.exe 1920 0 1920 1079
short_pid=$cover_pid
cover cover_window.exe 3840 0 1920 1080
clocks_become 10 "$m2" || fail "a window covering monitor 3 exactly"
clocks_stay 8 "$m2" || fail "a window one pixel short of monitor 2 hides its clock"
shot full-screen-one-pixel-short
pass "a window one pixel short of monitor 2 hides nothing"
end_helper "$short_pid"
end_helper "$cover_pid"
clocks_become 10 "$m2" "$m3" || fail "clocks not back after the windows closed"
stop_program "$pid"

# On every monitor, the primary one included: each scan asks for the name of
# the process that owns a window covering the monitor.
reset_settings EnableHideOnFullScreen ForceClockOnFirstMonitor
start_program
clocks_become 60 "$m1" "$m2" "$m3" || fail "clocks on all three monitors at start"
cover TextInputHost.exe 0 0 1920 1080
input_host_pid=$cover_pid
cover cover_window.exe 3840 0 1920 1080
monitor3_pid=$cover_pid
clocks_become 10 "$m1" "$m2" || fail "a window covering monitor 3 exactly"
# Clock 1 stays through the safety looks of several seconds.
clocks_stay 8 "$m1" "$m2" \
    || fail "a full-screen window of TextInputHost.exe on monitor 1 hides its clock"
shot full-screen-monitor-1-text-input-host
pass "with ForceClockOnFirstMonitor, a full-screen window of TextInputHost.exe on monitor 1 hides nothing"
end_helper "$input_host_pid"
cover cover_window.exe 0 0 1920 1079
clocks_stay 8 "$m1" "$m2" || fail "a window one pixel short of monitor 1 hides its clock"
shot full-screen-monitor-1-one-pixel-short
pass "with ForceClockOnFirstMonitor, a window one pixel short of monitor 1 hides nothing"
end_helper "$cover_pid"
# The desktop's own windows (Explorer's wallpaper window "Progman" and the
# "WorkerW" windows beside it) are as large as the primary monitor for as
# long as the desktop runs: they never count.
cover_options=(--class Progman)
cover cover_window.exe 0 0 1920 1080
progman_pid=$cover_pid
cover_options=(--class WorkerW)
cover cover_window.exe 0 0 1920 1080
worker_pid=$cover_pid
clocks_stay 8 "$m1" "$m2" \
    || fail "a window of the desktop's classes covering monitor 1 hides its clock"
shot full-screen-monitor-1-desktop-windows
pass "with ForceClockOnFirstMonitor, windows of the classes Progman and WorkerW covering monitor 1 hide nothing"
end_helper "$progman_pid"
end_helper "$worker_pid"
cover cover_window.exe 0 0 1920 1080
t0=$(now_ms)
clocks_become 10 "$m2" || fail "a window covering monitor 1 exactly"
shot full-screen-monitor-1
pass "with ForceClockOnFirstMonitor, a window of another process covering monitor 1 hides clock 1 (after $(since "$t0") s)"
end_helper "$cover_pid"
end_helper "$monitor3_pid"
t0=$(now_ms)
clocks_become 10 "$m1" "$m2" "$m3" || fail "clocks not back after the windows closed"
shot full-screen-monitor-1-closed
pass "closing them shows clocks 1 and 3 again (after $(since "$t0") s)"
stop_program "$pid"

# ---- the remote-desktop client ----------------------------------------------

# The program looks for it every 10 s and tells the clocks when the answer
# turns; 20 s leave room for a slow Wine on a loaded machine (the
# time taken is printed).
reset_settings EnableHideOnRDP
start_program
clocks_become 60 "$m2" "$m3" || fail "clocks on monitors 2 and 3 at start"
start_helper mstsc.exe
mstsc_pid=$helper_pid
t0=$(now_ms)
clocks_become 20 || fail "mstsc.exe runs, clocks still shown after $(since "$t0") s"
shot remote-desktop-client
pass "a running mstsc.exe hides the clocks (after $(since "$t0") s)"
# Without EnableHideOnFullScreen a full-screen window hides nothing: the
# clock of the covered monitor comes back with the other one.
cover cover_window.exe 1920 0 1920 1080
end_helper "$mstsc_pid"
t0=$(now_ms)
clocks_become 20 "$m2" "$m3" || fail "mstsc.exe ended, clocks shown after $(since "$t0") s"
shot remote-desktop-client-ended
pass "its end shows them again (after $(since "$t0") s), also over a full-screen window when EnableHideOnFullScreen is off"
end_helper "$cover_pid"
stop_program "$pid"

# ---- an auto-hidden taskbar -----------------------------------------------

# The taskbar record as Windows 10 keeps it, with the auto-hide byte (8) set
# to 123 and the edge byte (12): 3 at the bottom, 1 at the top; the
# taskbar's rectangle on the primary monitor follows the edge.
set_taskbar() {  # bottom|top
    local edge=03 rect=00,00,00,00,08,04,00,00,80,07,00,00,38,04,00,00
    [ "$1" = top ] && edge=01 rect=00,00,00,00,00,00,00,00,80,07,00,00,30,00,00,00
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\StuckRects3]' \
        "\"Settings\"=hex:30,00,00,00,fe,ff,ff,ff,7b,f4,00,00,$edge,00,00,00,54,00,00,00,30,00,00,00,$rect,60,00,00,00,01,00,00,00" \
        '' >"$prefix/taskbar.reg"
    import_reg "$prefix/taskbar.reg"
}
pointer() { xdotool mousemove "$1" "$2"; }

# Taskbar at the bottom. The pointer starts on the bottom row of monitor 2,
# so clock 2 shows; monitor 3's taskbar is hidden with the pointer on
# another monitor, and so is clock 3.
set_taskbar bottom
reset_settings
pointer 2880 1079
start_program
clocks_become 60 "$m2" || fail "auto-hidden taskbar, pointer on the bottom row of monitor 2: clocks at start"
clocks_stay 1.2 "$m2" || fail "auto-hidden taskbar, pointer on monitor 2"
pass "auto-hidden taskbar at the bottom: with the pointer on the bottom row of monitor 2, clock 2 shows and clock 3 not"
pointer 2880 540
clocks_become 10 || fail "auto-hidden taskbar, pointer in the middle"
shot auto-hide-bottom-hidden
pass "auto-hidden taskbar at the bottom: the clocks hide while the pointer is away"
pointer 2880 1079
clocks_become 10 "$m2" || fail "pointer on the bottom row of monitor 2"
shot auto-hide-bottom-pointer-on-monitor-2
# Within the clock's height above the edge the clock keeps its state; at its
# height it hides.
pointer 2880 1033
clocks_stay 0.6 "$m2" || fail "pointer 46 rows above the bottom"
pointer 2880 1032
clocks_become 10 || fail "pointer 47 rows above the bottom of monitor 2"
pass "the pointer on the bottom row of monitor 2 shows clock 2 alone; it hides again once the pointer leaves"
pointer 4800 1079
clocks_become 10 "$m3" || fail "pointer on the bottom row of monitor 3"
shot auto-hide-bottom-pointer-on-monitor-3
pointer 4800 540
clocks_become 10 || fail "pointer back in the middle of monitor 3"
pass "the same for clock 3 on monitor 3"
stop_program "$pid"

# DisableHideWithTaskbar: the taskbar is not followed, the clocks stay.
reset_settings DisableHideWithTaskbar
pointer 2880 540
start_program
clocks_become 60 "$m2" "$m3" || fail "DisableHideWithTaskbar: clocks at start"
clocks_stay 2.5 "$m2" "$m3" || fail "DisableHideWithTaskbar: clocks hidden with the pointer away"
pass "with DisableHideWithTaskbar the clocks stay while the pointer is away"
stop_program "$pid"

# Taskbar at the top: the clocks sit at the top corners and follow the
# pointer on the top row, the edge the taskbar slides in from.
m2_top=150x48+3682+0
set_taskbar top
reset_settings
pointer 2880 0
start_program
clocks_become 60 "$m2_top" || fail "auto-hidden taskbar at the top: clocks at start"
pointer 2880 540
clocks_become 10 || fail "auto-hidden taskbar at the top, pointer in the middle"
shot auto-hide-top-hidden
pointer 2880 0
clocks_become 10 "$m2_top" || fail "pointer on the top row of monitor 2"
shot auto-hide-top-pointer-on-monitor-2
pointer 2880 47
clocks_become 10 || fail "pointer 47 rows below the top of monitor 2"
# The bottom row is not where this taskbar comes from.
pointer 2880 1079
clocks_stay 1.2 || fail "taskbar at the top, pointer on the bottom row"
pass "auto-hidden taskbar at the top: clock 2 shows while the pointer is on monitor 2's top row and hides once it leaves"
stop_program "$pid"

echo "$tag: all checks passed in $((SECONDS - started)) s; screenshots in $shots"
