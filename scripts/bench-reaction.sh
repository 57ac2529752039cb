#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# How soon the program shows what changed on the desktop, timed through the
# X server on the virtual three-monitor desktop (two clocks, on monitors 2
# and 3). Not a test (no pass or fail); read the figures: the median and the
# worst of the tries of each kind.
#
#   bench-reaction.sh [options]
#     --tries N         tries of each kind (default 20)
#     --only KIND       fullscreen, theme or screens (repeatable; default all)
#     --display N       virtual desktop display number (default: a free one)
#     --build DIR       Release build directory of its own (default build-bench)
#     --env NAME=VALUE  extra environment for the program (repeatable)
#     --no-build        use the program already built in DIR
#     --verbose         print every try, not only the summaries
#
# The kinds (scripts/bench-reaction.c does the X side):
#   fullscreen  an undecorated full-screen window is mapped on monitor 2,
#               from the map request until the clock there is unmapped, then
#               the window is destroyed, until the clock is mapped again (the
#               flag EnableHideOnFullScreen is set)
#   theme       the GNOME colour scheme is switched between prefer-dark and
#               prefer-light with gsettings (the program follows it through
#               `gsettings monitor`; the keyfile backend stands in for dconf,
#               as the virtual desktop has no session bus), from the start of
#               the gsettings command until the clock's text turns from white
#               to black or back on the screen
#   screens     monitor 3 is switched off and on again with xrandr, from the
#               start of the xrandr command until the program shows one clock
#               fewer, or the two again, and nothing changes for a second
#               after that (the time reported is that of the last change);
#               the times include xrandr's own, printed beside each try
# Tries are spaced by a pause of 0.3 to 0.8 s so that they fall on every
# phase of whatever pace the program keeps, and screen changes by more than
# the program's restart guard window, so that the guard never trips.

set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tries=20 display=auto build=build-bench do_build=1 verbose=0
kinds=() extra_env=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --tries) tries=$2; shift 2 ;;
    --only) kinds+=("$2"); shift 2 ;;
    --display) display=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --env) extra_env+=("$2"); shift 2 ;;
    --no-build) do_build=0; shift ;;
    --verbose) verbose=1; shift ;;
    -h | --help) sed -n '3,35p' "$0"; exit 0 ;;
    *) echo "bench-reaction: unknown option $1" >&2; exit 2 ;;
    esac
done
((${#kinds[@]})) || kinds=(fullscreen theme screens)
for kind in "${kinds[@]}"; do
    [[ "$kind" =~ ^(fullscreen|theme|screens)$ ]] || { echo "bench-reaction: unknown kind $kind" >&2; exit 2; }
done
[[ "$build" = /* ]] || build="$root/$build"

cd "$root"
# shellcheck source=bench-lib.sh
source "$root/scripts/bench-lib.sh"
bench_release_program bench-reaction "$build" "$do_build"
program="$build/tarnwick"
helper="$build/bench-reaction"
if [[ ! -x "$helper" || "$helper" -ot scripts/bench-reaction.c ]]; then
    gcc -O2 -o "$helper" scripts/bench-reaction.c -lxcb
fi

work=$(mktemp -d)
program_pid=""
cleanup() {
    set +e
    [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    bash scripts/virtual-desktop.sh stop "$display" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

said=$(bash scripts/virtual-desktop.sh start "$display" --wm --tray)
display=${said##*DISPLAY=:}
export DISPLAY=":$display"

home="$work/home"
mkdir -p "$home/.tarnwick"
touch "$home/.tarnwick/Updated2.4Already" "$home/.tarnwick/DisableAutoCheckForUpdates" \
    "$home/.tarnwick/EnableHideOnFullScreen"
# The program's theme sources are its environment's: no session bus (so no
# portal), no GTK_THEME, GNOME's settings in a keyfile under this HOME.
gnome=(env -u XDG_CONFIG_HOME HOME="$home" GSETTINGS_BACKEND=keyfile)
set_scheme="${gnome[*]} gsettings set org.gnome.desktop.interface color-scheme"
$set_scheme prefer-dark

env -u TARNWICK_REGISTRY_FILE -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u GTK_THEME -u XDG_CONFIG_HOME \
    HOME="$home" GSETTINGS_BACKEND=keyfile "${extra_env[@]}" "$program" >"$work/out" 2>&1 &
program_pid=$!
sleep 8
kill -0 "$program_pid" 2>/dev/null || { echo "bench-reaction: the program ended early:" >&2; tail "$work/out" >&2; exit 1; }

echo "bench-reaction: $tries tries of each: ${kinds[*]}"
echo "bench-reaction: load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
second_monitor=(1920 0 1920 1080)
for kind in "${kinds[@]}"; do
    case "$kind" in
    fullscreen) args=(fullscreen "$program_pid" "${second_monitor[@]}" "$tries") ;;
    theme) args=(theme "$program_pid" "${second_monitor[@]}" "$tries" "$set_scheme prefer-light"
        "$set_scheme prefer-dark") ;;
    screens) args=(screens "$program_pid" "$tries" "xrandr --output DUMMY2 --off"
        "xrandr --output DUMMY2 --mode 1920x1080 --pos 3840x0") ;;
    esac
    "$helper" "${args[@]}" >"$work/$kind.log" || { cat "$work/$kind.log"; exit 1; }
    if ((verbose)); then cat "$work/$kind.log"; else grep -v '^try ' "$work/$kind.log"; fi
    kill -0 "$program_pid" 2>/dev/null || {
        echo "bench-reaction: the program ended during the $kind tries:" >&2
        tail "$work/out" >&2
        exit 1
    }
done
echo "bench-reaction: load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
