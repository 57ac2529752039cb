#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What every end-to-end test of the Windows program under Wine shares, to be
# sourced by those scripts: the build, a fresh Wine prefix with the system
# settings of a Windows 10 desktop imported into its registry, the virtual
# three-monitor desktop, starting and stopping copies of the program, and
# finding its windows. The sourcing script sets `tag` (its name in the
# lines it prints) and takes the build folder as its first argument.
#
# Uses the display $TARNWICK_WINDOWS_DISPLAY when it names a number (starting
# the virtual desktop there with a tray unless one already runs); otherwise
# starts that desktop on a number the X server finds free. Screenshots go to
# BUILD_DIR/<tag>-shots.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tag=${tag:-test-windows}
build=${1:-$root/build-windows}
bash "$root/scripts/build-windows.sh" "$build" >/dev/null
build=$(cd "$build" && pwd)
exe=$build/deploy/tarnwick.exe
shots=$build/$tag-shots
rm -rf "$shots"
mkdir -p "$shots"

display=${TARNWICK_WINDOWS_DISPLAY:-auto}
desktop_started=
prefix=$(mktemp -d /tmp/tarnwick-wine.XXXXXX)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=wine
command -v wine64 >/dev/null 2>&1 && wine=wine64
running=()  # pids of program copies this script started

cleanup() {
    local pid
    for pid in "${running[@]}"; do kill "$pid" 2>/dev/null || true; done
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$prefix"
    [ -n "$desktop_started" ] && bash "$root/scripts/virtual-desktop.sh" stop "$display" >/dev/null 2>&1 || true
}
trap cleanup EXIT

fail() {
    echo "$tag: FAIL: $*" >&2
    import -window root "$shots/failure.png" 2>/dev/null || true
    exit 1
}
pass() { echo "$tag: ok: $*"; }

# Polls a command for up to $1 tenths of a second.
wait_for() {
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

if [ "$display" = auto ] || ! xdpyinfo -display ":$display" >/dev/null 2>&1; then
    said=$(bash "$root/scripts/virtual-desktop.sh" start "$display" --tray)
    display=${said##*DISPLAY=:}
    desktop_started=1
fi
export DISPLAY=":$display"

# ---- the prefix -----------------------------------------------------------

wineserver -p
"$wine" wineboot -i </dev/null >/dev/null 2>&1
home_dir="$prefix/drive_c/users/$(id -un)"
settings_dir="$home_dir/.tarnwick"

# Imports a .reg file into the prefix's registry. Right after wineboot the
# prefix's services may still be starting, and an import then fails now and
# again on a loaded machine: it is tried three times, and what Wine said the
# last time is shown.
import_reg() {  # file
    local attempt output status
    for attempt in 1 2 3; do
        # Wine's own errors too: a failure without them says nothing.
        output=$(WINEDEBUG=err+all "$wine" reg import "$(winepath -w "$1")" 2>&1) && return 0
        status=$?
        [ "$attempt" -lt 3 ] && sleep 1
    done
    fail "wine reg import of $1 ended with $status: $output"
}

# The system settings the clocks read, as a Windows 10 desktop in the dark
# theme with US formats and a taskbar at the bottom holds them.
regfile=$prefix/system.reg
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Control Panel\International]' \
    '"LocaleName"="en-US"' '"sShortDate"="M/d/yyyy"' '"sShortTime"="h:mm tt"' '' \
    '[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize]' \
    '"SystemUsesLightTheme"=dword:00000000' '"AppsUseLightTheme"=dword:00000000' '' \
    '[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced]' \
    '"TaskbarSmallIcons"=dword:00000000' '' >"$regfile"
import_reg "$regfile"

set_light_theme() {  # 0 or 1
    "$wine" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
        /v SystemUsesLightTheme /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

reset_settings() {
    rm -rf "$settings_dir"
    mkdir -p "$settings_dir"
    # Seen the welcome notice already; no update checks from the tests.
    : >"$settings_dir/Updated2.4Already"
    : >"$settings_dir/DisableAutoCheckForUpdates"
    local flag
    for flag in "$@"; do : >"$settings_dir/$flag"; done
}

start_program() {  # arguments...; sets $pid
    "$wine" "$exe" "$@" >"$shots/program-$(date +%s%N).log" 2>&1 &
    pid=$!
    running+=("$pid")
}

# Ends a copy the way a newer copy does: by removing the instance markers,
# which the copy watches (Wine ignores a plain TERM).
stop_program() {  # pid
    rm -f "$settings_dir"/TarnwickRunning*
    local gone=0
    for _ in $(seq 150); do
        kill -0 "$1" 2>/dev/null || { gone=1; break; }
        sleep 0.1
    done
    [ "$gone" -eq 1 ] || kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Geometry "WxH+X+Y" of every visible window of the program.
program_windows() {
    local id
    for id in $(xdotool search --onlyvisible --class tarnwick.exe 2>/dev/null); do
        xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
            /Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h "+" x "+" y}'
    done | sort
}
clocks() { program_windows | grep '^150x48+' || true; }
clocks_are() {  # expected geometries, sorted
    [ "$(clocks | tr '\n' ' ')" = "${*:+$* }" ]
}

