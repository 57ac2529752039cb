#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of the Windows program under Wine beside the clock Windows
# draws on its own taskbars: the stand-in taskbars of tests/wine/
# fake_taskbar.c show a system clock as Windows 10 has it (a notification
# area and clock windows) or as Windows 11 paints it (no window, left out
# while the user's switch hides it), and Wine reports the Windows build its
# registry names. Checked for SystemClockPlacement:
#   - beside: each clock ends just left of what the system draws at the bar's
#     end, as the program found it; on Windows 11 (where UI Automation finds
#     nothing under Wine) that estimate covers the painted clock, and with
#     the user's switch off only the bell stays;
#   - instead: on Windows 11 the switch written as 0, announced to the
#     taskbars, and the user's value put back (or removed again) when the
#     program ends, with the clocks on every monitor; Windows 10 has no such
#     switch, and it stays untouched;
#   - none: no clock on a bar that shows the system's, one where it does not.
#
#   scripts/test-windows-systemclock.sh [BUILD_DIR]     (default: build-windows)
#
# The prefix, the desktop and the program helpers are
# scripts/wine-program-harness.sh's; the helpers are built into
# BUILD_DIR/test-windows-systemclock-helpers, screenshots go to
# BUILD_DIR/test-windows-systemclock-shots. Exits non-zero on the first
# failing check.
set -euo pipefail

tag=test-windows-systemclock
# shellcheck source=wine-program-harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-program-harness.sh"

# shellcheck source=lib/fake-taskbar.sh
source "$root/scripts/lib/fake-taskbar.sh"
x86_64-w64-mingw32-gcc-posix -municode -O2 -Wall -Wextra -Werror -static \
    -o "$helpers/wintool.exe" "$root/tests/installer/wintool.c" -lversion -lcrypt32 -lwinhttp \
    || fail "building the helper wintool"

# Wine answers that the taskbars hide themselves, so a clock is drawn only
# while the cursor touches its bar's edge: each shot shows monitor 2's.
# (Where no clock of ours belongs on monitor 2, the shot waits the limit.)
clock_on_monitor_2() {
    clock_windows | awk -F'[x+]' '$3 >= 1920 && $3 < 3840 { found = 1 } END { exit !found }'
}
shot_at_edge() {  # name
    xdotool mousemove 3000 1079
    wait_for 5 clock_on_monitor_2 || true
    shot "$1"
    xdotool mousemove 2880 540
}

watcher=
stop_helpers() {
    rm -f "$exchange/watch-release"
    stop_fake_taskbar
    if [ -n "$watcher" ]; then kill "$watcher" 2>/dev/null || true; fi
}
trap 'stop_helpers; cleanup' EXIT

# ---- the system's side ------------------------------------------------------

version_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
switch_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced'
switch_value=ShowSystrayDateTimeValueName
# Wine reports the build its registry names, read when a program starts.
set_windows() {  # build revision
    "$wine" reg add "$version_key" /v CurrentBuildNumber /d "$1" /f >/dev/null 2>&1 &&
        "$wine" reg add "$version_key" /v UBR /t REG_DWORD /d "$2" /f >/dev/null 2>&1 ||
        fail "setting the Windows build to $1.$2"
}
set_switch() {  # value, or "none" to remove it
    if [ "$1" = none ]; then
        "$wine" reg delete "$switch_key" /v "$switch_value" /f >/dev/null 2>&1 || true
    else
        "$wine" reg add "$switch_key" /v "$switch_value" /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
            fail "setting the clock switch to $1"
    fi
}
# The switch as stored: "0x0", "0x1", or "none".
switch_now() {
    local data
    data=$("$wine" reg query "$switch_key" /v "$switch_value" 2>/dev/null | tr -d '\r' |
        awk -v v="$switch_value" '$1 == v { print $3 }')
    echo "${data:-none}"
}
switch_is() { [ "$(switch_now)" = "$1" ]; }

# Every "TraySettings" notice the taskbars get, with the switch at that
# moment, from a listener of the helper's.
watch_tray_settings() {
    : >"$exchange/watch-release"
    : >"$shots/tray-watch.log"
    "$wine" "$helpers/wintool.exe" watch-tray-settings "$(winepath -w "$exchange/watch-release")" \
        >"$shots/tray-watch.log" 2>&1 &
    watcher=$!
    wait_for 30 grep -q watching "$shots/tray-watch.log" || fail "the notice listener did not start"
}
tray_notices() { grep '^TraySettings' "$shots/tray-watch.log" | tr -d '\r' || true; }
tray_notice_count() { tray_notices | grep -c . || true; }
# Whether a notice with the switch at VALUE came after the first COUNT.
tray_notice_after() {  # count value
    tray_notices | tail -n +$(($1 + 1)) | grep -qx "TraySettings $2"
}

# ---- the program's side -----------------------------------------------------

# Wine answers that every taskbar hides itself: the clocks would hide too
# with the pointer away, and this stage is about where they stand.
placement() {  # beside|instead|none
    reset_settings
    : >"$settings_dir/DisableHideWithTaskbar"
    printf '%s' "$1" >"$settings_dir/SystemClockPlacement"
}
# The log of the copy started last: a copy ended before may still write to
# its own after the next one started.
program_log() { echo "$program_log_file"; }
# What the program found the system drawing at the far end of the bar of
# the monitor at X: "LEFT TOP RIGHT BOTTOM", and " clock" when it shows
# its clock; empty when nothing.
system_area() {  # monitor-left
    tr -d '\r' <"$(program_log)" | sed -n "s/^Taskbar of the monitor ($1, .*the system's own at (\([-0-9]*\), \([-0-9]*\), \([-0-9]*\), \([-0-9]*\))\(, with its clock\)\{0,1\}$/\1 \2 \3 \4\5/p" |
        tail -n 1 | sed 's/, with its clock$/ clock/'
}
areas_found() {  # monitor-left...
    local left
    for left in "$@"; do [ -n "$(system_area "$left")" ] || return 1; done
}
area_left() { system_area "$1" | cut -d' ' -f1; }
shows_clock() { system_area "$1" | grep -q ' clock$'; }
hides_clock() { [ -n "$(system_area "$1")" ] && ! shows_clock "$1"; }
# The geometry of a 150x48 clock that ends just left of the system's area
# on the bottom bar of the monitor at X.
beside() {  # monitor-left
    echo "150x48+$(($(area_left "$1") - 150))+1032"
}

# Windows 11: a 48-pixel bar at the bottom of each monitor, the primary's
# with its notification area, each painting a clock of 112 pixels (what
# Windows 11 takes for the time, the date and the bell at 100 %).
windows11_desk() {
    arrange 'primary 0 1032 1920 1080 tray 300' 'secondary 1920 1032 3840 1080 drawn 112' \
        'secondary 3840 1032 5760 1080 drawn 112' "notice ${1:-none}"
}
# Windows 10: the primary's notification area with its clock, a clock
# window of its own on monitor 2's bar, none on monitor 3's.
windows10_desk() {
    arrange 'primary 0 1032 1920 1080 tray 300' 'secondary 1920 1032 3840 1080 clock 90' \
        'secondary 3840 1032 5760 1080' 'notice none'
}

# ---- beside ---------------------------------------------------------------

# A dark taskbar, as the stand-in's is black: the clocks' text is white.
set_light_theme 0
set_windows 22631 4460
set_switch none
windows11_desk
placement beside
start_program
wait_for 60 areas_found 1920 3840 || fail "Windows 11, beside: the program found no system clock: $(program_log)"
shows_clock 1920 && shows_clock 3840 || fail "Windows 11: the system's clock is not seen as shown"
for left in 1920 3840; do
    [ "$(area_left "$left")" -le $((left + 1920 - 112)) ] ||
        fail "Windows 11: the estimate ($(system_area "$left")) does not cover the painted clock of monitor at $left"
done
clock_windows_become 30 "$(beside 1920)" "$(beside 3840)" ||
    fail "Windows 11, beside: the clocks are not the expected ones"
shot_at_edge windows11-beside
pass "Windows 11, beside: the clocks end where the system's clock begins ($(clocks_now))"
wide_area=$(area_left 1920)
stop_program "$pid"

# The user has switched the system's clock off (Explorer then tells every
# window): only the bell stays.
set_switch 0
windows11_desk traysettings
placement beside
start_program
wait_for 60 areas_found 1920 3840 || fail "Windows 11, switch off: nothing found at the bars' ends"
! shows_clock 1920 && ! shows_clock 3840 || fail "Windows 11, switch off: the system's clock is still seen"
[ "$(area_left 1920)" -gt "$wide_area" ] || fail "Windows 11, switch off: the bell alone is as wide as the clock"
clock_windows_become 30 "$(beside 1920)" "$(beside 3840)" ||
    fail "Windows 11, switch off: the clocks are not the expected ones"
shot_at_edge windows11-switch-off-beside
pass "Windows 11 with its clock switched off: the clocks stand beside the bell only ($(clocks_now))"
stop_program "$pid"

# ---- none -----------------------------------------------------------------

# The system's clocks switched off: ours are the only ones, on every bar.
placement none
start_program
wait_for 60 areas_found 1920 3840 || fail "Windows 11, none, switch off: nothing found"
clock_windows_become 30 "$(beside 1920)" "$(beside 3840)" ||
    fail "Windows 11, none, switch off: the clocks are not the expected ones"
stop_program "$pid"
set_switch 1
placement none
start_program
wait_for 60 areas_found 1920 3840 || fail "Windows 11, none: nothing found"
grep -q "The system shows its own clock on this taskbar" "$(program_log)" || fail "Windows 11, none: no bar left"
clock_windows_become 30 || fail "Windows 11, none: clocks stand on bars with the system's"
shot_at_edge windows11-none
pass "Windows 11, none: no clock where the system shows its own, ours where it is switched off"
stop_program "$pid"

# ---- instead --------------------------------------------------------------

watch_tray_settings
for before in none 1; do
    set_switch "$before"
    placement instead
    notices=$(tray_notice_count)
    start_program
    wait_for 60 switch_is 0x0 || fail "Windows 11, instead (switch $before): the switch is $(switch_now), not 0"
    wait_for 30 tray_notice_after "$notices" 0 ||
        fail "Windows 11, instead: the taskbars were not told: $(tray_notices | tr '\n' ' ')"
    [ "$(cat "$settings_dir/SystemClockSwitchBefore")" = "$before" ] ||
        fail "Windows 11, instead: the value kept from before is not '$before'"
    # On every monitor, the primary's too, beside what stays at the bars'
    # ends: the primary's notification area, the bell.
    both_hide_clock() { hides_clock 1920 && hides_clock 3840; }
    wait_for 60 both_hide_clock ||
        fail "Windows 11, instead: the system's clock is still seen: '$(system_area 1920)', '$(system_area 3840)'"
    clock_windows_become 30 "150x48+1470+1032" "$(beside 1920)" "$(beside 3840)" ||
        fail "Windows 11, instead: the clocks are not the expected ones"
    shot_at_edge "windows11-instead-switch-$before"
    pass "Windows 11, instead (switch $before before): switched off, announced, clocks on every monitor"

    notices=$(tray_notice_count)
    stop_program "$pid"
    wanted=$([ "$before" = none ] && echo none || echo "0x$before")
    switch_is "$wanted" || fail "Windows 11, instead: after the end the switch is $(switch_now), not $wanted"
    [ ! -e "$settings_dir/SystemClockSwitchBefore" ] || fail "Windows 11, instead: the kept value is still there"
    wait_for 30 tray_notice_after "$notices" "$before" ||
        fail "Windows 11, instead: the taskbars were not told of the switch put back: $(tray_notices | tr '\n' ' ')"
    pass "Windows 11, instead: the end puts the switch back as it was ($wanted) and tells the taskbars"
done

# ---- Windows 10 -----------------------------------------------------------

set_windows 19045 3803
set_switch none
windows10_desk
placement beside
start_program
wait_for 60 areas_found 1920 || fail "Windows 10, beside: the clock window of monitor 2 was not found"
[ "$(system_area 1920)" = "3750 1032 3840 1080 clock" ] ||
    fail "Windows 10: monitor 2's system clock is at '$(system_area 1920)', not its clock window"
[ -z "$(system_area 3840)" ] || fail "Windows 10: monitor 3's bar has no clock, yet '$(system_area 3840)' was found"
clock_windows_become 30 150x48+3600+1032 150x48+5602+1032 ||
    fail "Windows 10, beside: the clocks are not the expected ones"
shot_at_edge windows10-beside
pass "Windows 10, beside: monitor 2's clock ends at its clock window, monitor 3's keeps the corner"
stop_program "$pid"

placement none
start_program
clock_windows_become 30 150x48+5602+1032 || fail "Windows 10, none: the clocks are not the expected ones"
pass "Windows 10, none: only the bar without a clock of its own has one of ours"
stop_program "$pid"

# Windows 10 has no switch for its clock: nothing is written, and the
# clocks stand beside the system's on every monitor.
placement instead
start_program
clock_windows_become 30 150x48+1470+1032 150x48+3600+1032 150x48+5602+1032 ||
    fail "Windows 10, instead: the clocks are not the expected ones"
switch_is none || fail "Windows 10, instead: the switch was written: $(switch_now)"
[ ! -e "$settings_dir/SystemClockSwitchBefore" ] || fail "Windows 10, instead: a value was kept"
shot_at_edge windows10-instead
pass "Windows 10, instead: no switch written; the clocks on every monitor beside the system's"
stop_program "$pid"

echo "$tag: all checks passed; screenshots in $shots"
