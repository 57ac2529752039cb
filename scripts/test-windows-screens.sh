#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of the Windows program under Wine, around the clocks
# themselves: following the monitors when they are switched off, on, or
# given another resolution (also with a single monitor and no clock at
# first, and off and on again at once); the key combination a click sends; the hover highlight and the
# menu a right click opens; and the clocks at 144 DPI.
#
#   scripts/test-windows-screens.sh [BUILD_DIR]     (default: build-windows)
#
# The prefix, the desktop and the program helpers are
# scripts/wine-program-harness.sh's. Small Win32 helpers from tests/wine/
# are built into BUILD_DIR/test-windows-screens-helpers; screenshots go to
# BUILD_DIR/test-windows-screens-shots. Exits non-zero on the first failing
# check.
set -euo pipefail

tag=test-windows-screens
# shellcheck source=wine-program-harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-program-harness.sh"

# A check that fails half-way must not leave monitors off or resized for
# whatever uses the desktop next.
restore_monitors() {
    xrandr --output DUMMY1 --mode 1920x1080 --pos 1920x0 --output DUMMY2 --mode 1920x1080 --pos 3840x0 \
        >/dev/null 2>&1 || true
    cleanup
}
trap restore_monitors EXIT

build_helper display_switch display_switch.exe -municode
build_helper key_recorder key_recorder.exe
build_helper focus_watch focus_watch.exe -municode -mwindows
build_helper cover_window cover_window.exe -municode -mwindows

# The clock windows and the monitors, as Wine's X11 driver shows them.
clock_geometry() { clocks | tr '\n' ' '; }

# Switches a monitor through Windows' own display API (see
# tests/wine/display_switch.c). The helper says why whenever Windows refuses
# a change; once in a full run under load, Wine ended it before it said
# anything at all. That is the harness failing, not the program, so such a
# silent end is tried once more (the change is the same when repeated).
display_switch() {
    local attempt status
    for attempt in 1 2; do
        status=0
        "$wine" "$helpers/display_switch.exe" "$@" >"$shots/display-switch.log" 2>&1 || status=$?
        [ "$status" -eq 0 ] && return 0
        [ -s "$shots/display-switch.log" ] && break
        echo "test-windows-screens: display_switch $* ended with $status and said nothing (attempt $attempt)" >&2
    done
    fail "display_switch $*: exit $status: $(cat "$shots/display-switch.log")"
}

# ---- screens ----------------------------------------------------------------

# Follows monitor 3 off, on, to 1680x1050 and back; the times printed run
# from the end of the helper, by when the change has been made. $1 is empty or
# --no-work-area (then only WM_DISPLAYCHANGE tells the program); $2 names
# the run in the screenshots.
follow_monitor_three() {
    local only=$1 name=$2 started
    display_switch ${only:+"$only"} '\\.\DISPLAY3' off
    started=$(now_ms)
    clocks_become 30 150x48+3682+1032 \
        || fail "$name: monitor 3 off: the clocks are not the expected ones"
    import -window root "$shots/$name-monitor3-off.png"
    pass "$name: monitor 3 switched off takes its clock away ($(took "$started"))"

    display_switch ${only:+"$only"} '\\.\DISPLAY3' 1920 1080 3840 0
    started=$(now_ms)
    clocks_become 30 150x48+3682+1032 150x48+5602+1032 \
        || fail "$name: monitor 3 on again: the clocks are not the expected ones"
    import -window root "$shots/$name-monitor3-on.png"
    pass "$name: monitor 3 switched on again brings its clock back ($(took "$started"))"

    # 1680x1050 at 3840,0: the bottom right corner is 5520,1050.
    display_switch ${only:+"$only"} '\\.\DISPLAY3' 1680 1050 3840 0
    started=$(now_ms)
    clocks_become 30 150x48+3682+1032 150x48+5362+1002 \
        || fail "$name: monitor 3 at 1680x1050: the clocks are not the expected ones"
    import -window root "$shots/$name-monitor3-1680x1050.png"
    pass "$name: monitor 3 at 1680x1050 moves its clock to 5362,1002 ($(took "$started"))"

    display_switch ${only:+"$only"} '\\.\DISPLAY3' 1920 1080 3840 0
    started=$(now_ms)
    clocks_become 30 150x48+3682+1032 150x48+5602+1032 \
        || fail "$name: monitor 3 back at 1920x1080: the clocks are not the expected ones"
    pass "$name: monitor 3 back at 1920x1080 moves its clock back ($(took "$started"))"
}

# The Windows the program runs on: Wine reports the build number of its
# registry (when no Windows version is chosen for it in its own settings),
# read once when a program starts.
set_windows_build() {  # number
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentBuildNumber /d "$1" /f \
        >/dev/null 2>&1 || fail "setting the Windows build number to $1"
}
set_windows_build 19045  # Windows 10 22H2

reset_settings
start_program
clocks_become 60 150x48+3682+1032 150x48+5602+1032 \
    || fail "clocks on monitors 2 and 3 at start"
import -window root "$shots/start.png"

# As Windows tells of a change of monitors: WM_DISPLAYCHANGE, then the
# work-area notice WM_SETTINGCHANGE (SPI_SETWORKAREA), which is what Qt
# re-reads its screens on.
follow_monitor_three "" with-work-area
# Only WM_DISPLAYCHANGE, which Qt itself acts on only when the colour depth
# or the primary monitor's resolution changed (never here): the program
# passes every display change on to Qt as a work-area notice, so the clocks
# follow all the same.
follow_monitor_three --no-work-area display-change-only

# Monitor 3 drops out and comes back at once (asleep for a moment, a dock),
# well within the time the program gives a change of the screens to
# settle: the screens then look as they did, but the clock of the screen
# that went was moved onto the primary monitor. It must be back on monitor
# 3, made anew, with none on monitor 1.
window_geometry() {  # X window id
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h "+" x "+" y}'
}
clock_window_at() {  # geometry
    local id
    for id in $(xdotool search --onlyvisible --class tarnwick.exe 2>/dev/null); do
        [ "$(window_geometry "$id")" = "$1" ] && echo "$id" && return 0
    done
    return 1
}
clock3_before=$(clock_window_at 150x48+5602+1032) || fail "no clock on monitor 3 before it drops out: $(clock_geometry)"
display_switch '\\.\DISPLAY3' off 1920 1080 3840 0
started=$(now_ms)
clock3_made_anew() {
    clocks_are 150x48+3682+1032 150x48+5602+1032 && [ "$(clock_window_at 150x48+5602+1032)" != "$clock3_before" ]
}
wait_for 30 clock3_made_anew ||
    fail "monitor 3 off and on again at once: expected the clocks 150x48+3682+1032 150x48+5602+1032, the one on" \
        "monitor 3 a window other than $clock3_before; seen: $(clock_geometry)(the window at 150x48+5602+1032:" \
        "$(clock_window_at 150x48+5602+1032 || echo none))"
import -window root "$shots/monitor3-back-at-once.png"
pass "monitor 3 off and at once on again gets a new clock on it, none on monitor 1 ($(took "$started"))"

# ---- the click: the keys of the clock's panel, the keyboard left alone -------

# The application the user types in (tests/wine/focus_watch.c) writes down
# every time it loses the keyboard.
focus=$shots/focus.txt
stops=$prefix/drive_c/tarnwick-test-stops
mkdir -p "$stops"
focus_watches=0
start_focus_watch() {  # sets $focus_pid
    focus_watches=$((focus_watches + 1))
    rm -f "$focus"
    "$wine" "$helpers/focus_watch.exe" "$(winepath -w "$focus" 2>/dev/null)" \
        "C:\\tarnwick-test-stops\\focus-$focus_watches" >"$shots/focus-watch.log" 2>&1 &
    focus_pid=$!
    running+=("$focus_pid")
    focus_ready() { [ "$(head -n 1 "$focus" 2>/dev/null)" = ready ]; }
    wait_for 30 focus_ready || fail "the typing window did not take the keyboard: $(cat "$shots/focus-watch.log")"
}
end_focus_watch() {
    : >"$stops/focus-$focus_watches"
    wait_for 10 ended "$focus_pid" || fail "the typing window does not end"
}
start_focus_watch
focus_kept() { [ "$(tr '\n' ' ' <"$focus")" = "ready " ]; }

# A low-level keyboard hook in another process records what reaches the
# system (and swallows the synthetic keys, so nothing acts on them). Clicks
# clock 2, with the keys of $1 held (xdotool names) if given, and leaves the
# synthetic events and the keyboard's own, one a line, in $keys.
keys=$shots/keys.txt
click_clock2() {  # [held keys]
    rm -f "$keys"
    "$wine" "$helpers/key_recorder.exe" "$(winepath -w "$keys" 2>/dev/null)" 3 >"$shots/key-recorder.log" 2>&1 &
    local recorder=$! started
    recorder_ready() { [ "$(head -n 1 "$keys" 2>/dev/null)" = ready ]; }
    wait_for 30 recorder_ready || fail "the key recorder did not start: $(cat "$shots/key-recorder.log")"
    xdotool mousemove 3757 1056
    [ -n "${1:-}" ] && xdotool keydown "$1"
    xdotool click 1
    started=$(now_ms)
    synthetic() { grep -q '^down' "$keys"; }
    wait_for 10 synthetic || fail "a click on clock 2 sent no keys: $(tr '\n' ' ' <"$keys")"
    key_time=$(took "$started")
    [ -n "${1:-}" ] && xdotool keyup "$1"
    # The recorder ends 3 s after the first synthetic event; anything sent
    # late is in.
    wait_for 20 ended "$recorder" || fail "the key recorder does not end"
    wait "$recorder" || true
    sed -i '/^ready$/d' "$keys"
}
sent_keys() { tr '\n' ' ' <"$keys"; }

# Virtual keys: Left Windows 0x5B, Left Alt 0xA4, Left Ctrl 0xA2, D 0x44,
# N 0x4E. On Windows 10 Win+N does nothing and Win+Alt+D opens the date and
# time.
win_alt_d="down 0x5B down 0xA4 down 0x44 up 0x44 up 0xA4 up 0x5B "
click_clock2
[ "$(sent_keys)" = "$win_alt_d" ] || fail "on Windows 10 a click on clock 2 sent: $(sent_keys)"
pass "on Windows 10 a click on clock 2 sends Win down, Alt down, D down, D up, Alt up, Win up ($key_time)"
focus_kept || fail "a click on clock 2 took the keyboard: $(tr '\n' ' ' <"$focus")"
pass "the application the user types in keeps the keyboard through a click on a clock"

# A Ctrl held for the click is let go of first: Win+Ctrl+N would open the
# Narrator's settings.
click_clock2 ctrl
[ "$(sent_keys)" = "keyboard down 0xA2 up 0xA2 ${win_alt_d}keyboard up 0xA2 " ] \
    || fail "a Ctrl-click on clock 2 sent: $(sent_keys)"
pass "a Ctrl-click lets go of Ctrl before the combination and does not press it again"
focus_kept || fail "a Ctrl-click on clock 2 took the keyboard: $(tr '\n' ' ' <"$focus")"

# The clocks made anew (a monitor switched off and on) do not take it either.
display_switch '\\.\DISPLAY3' off
clocks_become 30 150x48+3682+1032 || fail "monitor 3 off: the clocks are not the expected ones"
display_switch '\\.\DISPLAY3' 1920 1080 3840 0
clocks_become 30 150x48+3682+1032 150x48+5602+1032 || fail "monitor 3 on: the clocks are not the expected ones"
# A clock that took the keyboard as it was shown would be written down by
# the typing window a moment later: nothing may happen for a second after
# both clocks are back, and that second is what is checked.
holds 1 focus_kept || fail "clocks made anew took the keyboard: $(tr '\n' ' ' <"$focus")"
import -window root "$shots/keyboard-kept.png"
pass "clocks made anew leave the keyboard with the application the user types in"
end_focus_watch
stop_program "$pid"

# Windows 11 23H2: Win+N.
set_windows_build 22631
reset_settings
start_program
clocks_become 60 150x48+3682+1032 150x48+5602+1032 || fail "clocks at start on Windows 11"
start_focus_watch
click_clock2
[ "$(sent_keys)" = "down 0x5B down 0x4E up 0x4E up 0x5B " ] || fail "on Windows 11 a click on clock 2 sent: $(sent_keys)"
pass "on Windows 11 a click on clock 2 sends Win down, N down, N up, Win up ($key_time)"
focus_kept || fail "a click on clock 2 took the keyboard: $(tr '\n' ' ' <"$focus")"

# ---- what a clock stays above -------------------------------------------------

# A window on top of the others over clock 2 (tests/wine/cover_window.c,
# filled with #285AA0): the taskbar of monitor 2 (Explorer's class name,
# Wine has no Explorer), which the clock must come back above, and any other
# window (a menu, a picture-in-picture video), which it must stay below.
clock2_pixels_not_covered() {  # how many pixels of clock 2 are not the cover's colour
    import -window root -crop 150x48+3682+1032 +repage -depth 8 txt:- | grep -v '^#' | grep -vc '#285AA0' || true
}
clock2_on_top() { [ "$(clock2_pixels_not_covered)" -gt 0 ]; }
clock2_covered() { [ "$(clock2_pixels_not_covered)" -eq 0 ]; }
cover_clock2() {  # stop file name, cover_window options...
    local stop=$1
    shift
    "$wine" "$helpers/cover_window.exe" "$@" 1920 1020 1920 60 "C:\\tarnwick-test-stops\\$stop" \
        >"$shots/cover-$stop.log" 2>&1 &
    cover_pid=$!
    running+=("$cover_pid")
    cover_said_shown() { grep -q 'shown at' "$shots/cover-$stop.log"; }
    wait_for 30 cover_said_shown || fail "the window over clock 2 did not show: $(cat "$shots/cover-$stop.log")"
}
end_cover() {  # stop file name
    : >"$stops/$1"
    wait_for 10 ended "$cover_pid" || fail "the window over clock 2 does not end"
}
clock2_on_top || fail "clock 2 is not on the screen before anything covers it"
cover_clock2 other --topmost
started=$(now_ms)
wait_for 10 clock2_covered || fail "a window on top over clock 2 does not cover it"
holds 3 clock2_covered || fail "clock 2 raised itself above a window that is not the taskbar"
import -window root "$shots/clock-below-another-window.png"
pass "clock 2 stays below another window on top over it"
end_cover other
cover_clock2 taskbar --topmost --class Shell_SecondaryTrayWnd
started=$(now_ms)
wait_for 5 clock2_on_top || fail "clock 2 stays below the taskbar of its monitor"
import -window root "$shots/clock-above-the-taskbar.png"
pass "clock 2 comes back above the taskbar of its monitor ($(took "$started"))"
end_cover taskbar
focus_kept || fail "clock 2 raised above the taskbar took the keyboard: $(tr '\n' ' ' <"$focus")"
pass "coming back above the taskbar leaves the keyboard with the application the user types in"
end_focus_watch

# ---- hover --------------------------------------------------------------------

# Clocks 2 and 3 show the same text at the same place in their windows, so
# in one screenshot the difference between them is the highlight alone. The
# clock window's style sheet (5 pixels of margin, rounded corners) reaches
# the highlight too: it spans rows 5 to 42 of the clock, its one-pixel top
# line on row 5, and ends 5 pixels short of the clock's right edge, flush
# right behind the text, which is narrower than the clock. Prints the box
# "WxH+X+Y" of the difference (without the faint edges of the rounded
# corners) and its brightness summed over row 5 (the line) and row 41 (the
# background, below the text).
highlight() {
    # One grab of the strip holding both clocks (clock 3 is 1920 pixels on)
    # and one conversion: on a loaded machine each takes seconds.
    import -window root -crop 2070x48+3682+1032 +repage "$shots/hover-strip.png"
    convert "$shots/hover-strip.png" \( -clone 0 -crop 150x48+0+0 +repage \) \
        \( -clone 0 -crop 150x48+1920+0 +repage \) -delete 0 -compose difference -composite \
        -colorspace gray -depth 8 gray:- | od -An -v -tu1 -w150 | awk '
        { for (x = 0; x < 150; x++) {
              v = $(x + 1)
              if (NR == 6) line += v
              if (NR == 42) background += v
              if (v >= 8) {  # not the faint edge of a rounded corner
                  if (!seen || x < left) left = x
                  if (!seen || x > right) right = x
                  if (!seen) top = NR - 1
                  bottom = NR - 1
                  seen = 1
              }
          } }
        END { printf "%s %d %d\n", seen ? (right - left + 1) "x" (bottom - top + 1) "+" left "+" top : "none", line, background }'
}
unlit() { [ "$(highlight)" = "none 0 0" ]; }
lit() {
    local box line background
    read -r box line background <<<"$(highlight)"
    [[ $box =~ ^([0-9]+)x38\+([0-9]+)\+5$ ]] || return 1
    [ $((BASH_REMATCH[1] + BASH_REMATCH[2])) -eq 145 ] && [ "${BASH_REMATCH[2]}" -gt 5 ] \
        && [ "$background" -gt 0 ] && [ "$line" -gt "$background" ]
}
# Wine learns where the pointer is only from moves over its own windows:
# moved away to monitor 1, where no Wine window is, the pointer is still at
# its last point inside the clock as far as Wine knows, and coming back to
# that very point is no move to Wine, so no WM_MOUSEMOVE and no enter (seen:
# every second return to the same point stayed dark, any other point lit
# up; the program on Linux lights up at the same point every time). Windows
# follows the pointer everywhere; here each return uses a new point.
xdotool mousemove 960 540
wait_for 10 unlit || fail "clock 2 differs from clock 3 with the pointer away: $(highlight)"
import -window root -crop 150x48+3682+1032 +repage "$shots/clock-not-hovered.png"
xdotool mousemove 3765 1050
started=$(now_ms)
wait_for 10 lit || fail "hovering clock 2 shows no highlight where it belongs: box, line, background: $(highlight)"
hover_time=$(took "$started")
import -window root -crop 150x48+3682+1032 +repage "$shots/clock-hovered.png"
pass "hovering clock 2 lights up behind its text, flush right, its top line on row 5 ($hover_time)"
xdotool mousemove 960 540
wait_for 10 unlit || fail "clock 2 stays lit after the pointer left: $(highlight)"
xdotool mousemove 3775 1045
wait_for 10 lit || fail "hovering clock 2 a second time shows no highlight: $(highlight)"
xdotool mousemove 960 540
wait_for 10 unlit || fail "clock 2 stays lit after the pointer left the second time: $(highlight)"
pass "the highlight goes when the pointer leaves and comes back with it"

# ---- the right-click menu -----------------------------------------------------

# The menu is the program's one window that is neither a clock nor 1x1
# (menu_open, scripts/wine-program-harness.sh's).
menu_closed() { ! menu_open; }
right_click_clock2() {  # x on the clock
    xdotool mousemove "$1" 1056 click 3
    wait_for 10 menu_open || fail "a right click on clock 2 opens no menu"
}
menu_field() {  # w|h|x|y
    echo "$menu_geometry" | awk -F'[x+]' -v f="$1" '{ print (f == "w") ? $1 : (f == "h") ? $2 : (f == "x") ? $3 : $4 }'
}
# The menu opens at the pointer's x, unless it would then run off the
# monitor's right edge (3840), where Qt moves it left to end there.
expected_menu_x() {  # pointer x
    local width
    width=$(menu_field w)
    echo $(($1 + width > 3840 ? 3840 - width : $1))
}

# Never shown before, the menu's height is not known yet: its top goes 220
# pixels (at 96 DPI) above the clock's top edge.
right_click_clock2 3690
import -window root "$shots/menu-first.png"
[ "$(menu_field y)" -eq $((1032 - 220)) ] \
    || fail "the first menu from clock 2 is at $menu_geometry, not with its top at y $((1032 - 220))"
[ "$(menu_field x)" -eq "$(expected_menu_x 3690)" ] \
    || fail "the first menu from clock 2 is at $menu_geometry, not at x $(expected_menu_x 3690)"
pass "the first right click opens the menu at $menu_geometry, its top 220 pixels above clock 2"
xdotool key Escape
wait_for 10 menu_closed || { xdotool mousemove 960 540 click 1; wait_for 10 menu_closed; } \
    || fail "the menu does not close"

# Shown once, its height is known: its bottom edge meets the clock's top.
right_click_clock2 3700
import -window root "$shots/menu-second.png"
[ $(($(menu_field y) + $(menu_field h))) -eq 1032 ] \
    || fail "the second menu from clock 2 is at $menu_geometry, its bottom not on the clock's top edge (1032)"
[ "$(menu_field x)" -eq "$(expected_menu_x 3700)" ] \
    || fail "the second menu from clock 2 is at $menu_geometry, not at x $(expected_menu_x 3700)"
pass "the next right click opens the menu at $menu_geometry, just above clock 2"
xdotool key Escape
wait_for 10 menu_closed || { xdotool mousemove 960 540 click 1; wait_for 10 menu_closed; } \
    || fail "the menu does not close"
stop_program "$pid"
clocks_become 10 || fail "clocks left behind"

# ---- a single monitor, then more ---------------------------------------------

# With the primary monitor alone the program has no clock, and so no window
# of its own that the system tells of display changes, unless it keeps one
# for that: monitor 2 switched on must still get its clock.
display_switch '\\.\DISPLAY3' off
display_switch '\\.\DISPLAY2' off
reset_settings
logs_before=$(find "$shots" -name 'program-*.log' | wc -l)
start_program
new_log() { [ "$(find "$shots" -name 'program-*.log' | wc -l)" -gt "$logs_before" ]; }
wait_for 10 new_log || fail "the program wrote no log"
single_log=$(ls -t "$shots"/program-*.log | head -n 1)
loaded() { grep -q 'This is primay screen and is set to be skipped' "$single_log" 2>/dev/null; }
wait_for 60 loaded || fail "the program did not load its clocks with one monitor: $(tr -d '\r' <"$single_log")"
clocks_become 5 || fail "a clock with one monitor"
import -window root "$shots/one-monitor.png"
display_switch '\\.\DISPLAY2' 1920 1080 1920 0
started=$(now_ms)
clocks_become 30 150x48+3682+1032 \
    || fail "monitor 2 switched on beside the only one gets no clock"
pass "monitor 2 switched on beside a single monitor gets its clock ($(took "$started"))"
display_switch '\\.\DISPLAY3' 1920 1080 3840 0
started=$(now_ms)
clocks_become 30 150x48+3682+1032 150x48+5602+1032 \
    || fail "monitor 3 switched on again gets no clock"
import -window root "$shots/three-monitors-again.png"
pass "monitor 3 switched on again gets its clock too ($(took "$started"))"
stop_program "$pid"
clocks_become 10 || fail "clocks left behind"

# ---- 144 DPI ----------------------------------------------------------------

# Wine takes the system DPI from LogPixels under HKCU\Control Panel\Desktop
# (winecfg's own setting). At 1.5 times a clock is 225x72; its right edge
# stays 8 design pixels (12 pixels) from the monitor's right edge and its
# bottom on the monitor's bottom: x = right edge - (150 + 8) * 1.5.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 \
    || fail "setting LogPixels to 144"
reset_settings
start_program
big_clocks() { program_windows | grep '^225x72+' || true; }
windows_become 60 big_clocks 225x72+3603+1008 225x72+5523+1008 ||
    fail "at 144 DPI the clocks are not the expected ones; all the program's windows: $(program_windows | tr '\n' ' ')"
import -window root "$shots/dpi-144.png"
dpi_log=$(ls -t "$shots"/program-*.log | head -n 1)
grep -q '^Screen .*, 144, 144\]' "$dpi_log" || fail "the program does not report 144 DPI screens: $(grep '^Screen' "$dpi_log")"
pass "at 144 DPI the clocks are 225x72 at 3603,1008 and 5523,1008"
stop_program "$pid"

echo "$tag: all checks passed; screenshots in $shots"
