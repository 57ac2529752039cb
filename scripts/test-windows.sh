#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of the Windows program (tarnwick.exe with its deploy
# folder) under Wine on the virtual three-monitor desktop, in a fresh Wine
# prefix, with the system settings imported into Wine's registry from a
# .reg file as Windows would hold them.
#
#   scripts/test-windows.sh [BUILD_DIR]     (default: build-windows)
#
# Builds the program first (scripts/build-windows.sh); the prefix, the
# desktop and the helpers are scripts/wine-program-harness.sh's. Screenshots
# go to BUILD_DIR/test-windows-shots. Exits non-zero on the first failing
# check.
set -euo pipefail

tag=test-windows
# shellcheck source=wine-program-harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-program-harness.sh"

# Pixels of the clock at the second monitor that are nearly white / nearly black.
clock_pixels() {  # white|black
    import -window root -crop 150x48+3682+1032 +repage "$shots/clock-now.png"
    if [ "$1" = white ]; then
        convert "$shots/clock-now.png" -colorspace gray -threshold 85% -format '%[fx:mean*w*h]' info:
    else
        convert "$shots/clock-now.png" -colorspace gray -negate -threshold 85% -format '%[fx:mean*w*h]' info:
    fi
}
has_white_text() { [ "$(clock_pixels white | cut -d. -f1)" -gt 20 ]; }
has_no_white_text() { [ "$(clock_pixels white | cut -d. -f1)" -eq 0 ]; }

# ---- the checks -----------------------------------------------------------

reset_settings
"$wine" "$exe" --quit-on-loaded >"$shots/quit-on-loaded.log" 2>&1 && status=0 || status=$?
[ "$status" -eq 0 ] || fail "--quit-on-loaded ended with $status"
pass "--quit-on-loaded ends with 0"

reset_settings
start_program
first=$pid
clocks_become 60 150x48+3682+1032 150x48+5602+1032 \
    || fail "clocks on monitors 2 and 3"
import -window root "$shots/clocks-two-monitors.png"
pass "clocks only on monitors 2 and 3 at 3682,1032 and 5602,1032, 150x48"

wait_for 10 has_white_text || fail "the dark theme gives no white text"
cp "$shots/clock-now.png" "$shots/clock-dark.png"
pass "the dark theme gives white text"

set_light_theme 1
wait_for 15 has_no_white_text || fail "the clock did not follow the light theme"
cp "$shots/clock-now.png" "$shots/clock-light.png"
set_light_theme 0
wait_for 15 has_white_text || fail "the clock did not follow the dark theme back"
pass "a theme change in the registry is followed"

# A new copy makes the running one quit with 0.
start_program
second=$pid
status=0
wait_for 30 ended "$first" || fail "the first copy still runs beside the second"
wait "$first" || status=$?
[ "$status" -eq 0 ] || fail "the first copy ended with $status"
pass "a second copy makes the first quit with 0"
clocks_become 60 150x48+3682+1032 150x48+5602+1032 || fail "the second copy shows no clocks"
stop_program "$second"
clocks_become 10 || fail "clocks left behind"

reset_settings ForceClockOnFirstMonitor
start_program
clocks_become 60 150x48+1762+1032 150x48+3682+1032 150x48+5602+1032 \
    || fail "clocks on all three monitors"
import -window root "$shots/clocks-three-monitors.png"
pass "ForceClockOnFirstMonitor puts a clock on all three monitors"
stop_program "$pid"

reset_settings
start_program --settings
settings_window=
settings_open() {
    settings_window=$(xdotool search --onlyvisible --name '^Tarnwick Settings$' 2>/dev/null | head -n 1)
    [ -n "$settings_window" ]
}
# Painted, not only mapped: text and controls give many colours, where an
# unpainted window is one flat colour.
settings_painted() {
    local geometry
    geometry=$(window_geometry "$settings_window")
    import -window root -crop "$geometry" +repage "$shots/settings-now.png" 2>/dev/null || return 1
    [ "$(convert "$shots/settings-now.png" -format '%k' info:)" -gt 20 ]
}
wait_for 60 settings_open || fail "no window titled \"Tarnwick Settings\""
wait_for 30 settings_painted || fail "the settings window was never painted"
import -window root "$shots/settings.png"
pass "--settings opens the window titled \"Tarnwick Settings\""

# The tray icon: Wine docks it into the desktop's tray (trayer) as an XEmbed
# client; a right click on it opens the program's menu, a window of the
# program's own that is neither a clock nor the settings window (menu_open).
tray_icon=
find_tray_icon() {
    local id line
    for id in $(xdotool search --onlyvisible --class trayer 2>/dev/null); do
        line=$(xwininfo -id "$id" -children | awk '/^ +0x/ && $0 ~ /[0-9]+x[0-9]+\+/ {
            for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) g = $i; abs = $NF
            split(g, s, "[x+]"); if (s[1] > 8 && s[2] > 8) { print s[1], s[2], abs; exit } }')
        if [ -n "$line" ]; then
            tray_icon=$line
            return 0
        fi
    done
    return 1
}
wait_for 30 find_tray_icon || fail "no tray icon in the desktop's tray"
read -r icon_w icon_h icon_at <<<"$tray_icon"
icon_x=$(( $(echo "$icon_at" | cut -d+ -f2) + icon_w / 2 ))
icon_y=$(( $(echo "$icon_at" | cut -d+ -f3) + icon_h / 2 ))
import -window root -crop 120x60+$((icon_x - 100))+$((icon_y - 40)) +repage "$shots/tray-icon.png"
pass "the tray icon is in the tray at $icon_x,$icon_y"
# Without a window manager the menu closes again soon: look right away. On a
# busy machine Wine may not have the icon's window ready for the first
# click yet, so up to three clicks, a few seconds apart.
menu_seen=
for _ in 1 2 3; do
    xdotool mousemove "$icon_x" "$icon_y" click 3
    if wait_for 5 menu_open; then
        menu_seen=1
        break
    fi
done
[ -n "$menu_seen" ] || fail "a right click on the tray icon opens no menu"
import -window root "$shots/tray-menu.png"
pass "a right click on the tray icon opens the menu"

stop_program "$pid"

# The translations are compiled into the program: with German chosen, the
# settings window comes up under its German title.
reset_settings
printf de >"$settings_dir/PreferredLanguage"
start_program --settings
german_settings_open() {
    settings_window=$(xdotool search --onlyvisible --name '^Tarnwick-Einstellungen$' 2>/dev/null | head -n 1)
    [ -n "$settings_window" ]
}
wait_for 60 german_settings_open || fail "PreferredLanguage de: no window titled \"Tarnwick-Einstellungen\""
wait_for 30 settings_painted || fail "the German settings window was never painted"
import -window root "$shots/settings-de.png"
pass "PreferredLanguage de: the settings window is titled \"Tarnwick-Einstellungen\""
stop_program "$pid"

echo "test-windows: all checks passed; screenshots in $shots"
