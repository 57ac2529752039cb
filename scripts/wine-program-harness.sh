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
# shellcheck source=scripts/lib/harness.sh
source "$root/scripts/lib/harness.sh"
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
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-wine.XXXXXX")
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
# again on a loaded machine: it is tried until the registry takes it, for up
# to 10 s, and what Wine said the last time is shown.
reg_import_output=
reg_import_once() {  # file
    # Wine's own errors too: a failure without them says nothing.
    reg_import_output=$(WINEDEBUG=err+all "$wine" reg import "$(winepath -w "$1")" 2>&1)
}
import_reg() {  # file
    wait_for 10 reg_import_once "$1" || fail "wine reg import of $1 failed: $reg_import_output"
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

start_program() {  # arguments...; sets $pid and $program_log_file
    program_log_file=$shots/program-$(date +%s%N).log
    "$wine" "$exe" "$@" >"$program_log_file" 2>&1 &
    pid=$!
    running+=("$pid")
}

# Ends a copy the way a newer copy does: by removing the instance markers,
# which the copy watches (Wine ignores a plain TERM).
stop_program() {  # pid
    rm -f "$settings_dir"/TarnwickRunning*
    wait_for 15 ended "$1" || kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# The 150x48 clocks of 96 DPI (program_windows is scripts/lib/harness.sh's).
clocks() { program_windows | grep '^150x48+' || true; }
clocks_are() {  # expected geometries, sorted
    [ "$(clocks | tr '\n' ' ')" = "${*:+$* }" ]
}
# The clocks exactly these within the limit, or held so for the duration;
# on failure the expected and the seen ones are printed (scripts/lib/
# harness.sh's windows_become and windows_stay).
clocks_become() {  # limit_seconds geometries...
    windows_become "$1" clocks "${@:2}"
}
clocks_stay() {  # seconds geometries...
    windows_stay "$1" clocks "${@:2}"
}


# The program's menu: its one shown window that is neither a clock, a 1x1
# window nor the settings window (whose id is in $settings_window while one
# is open). Sets menu_geometry "WxH+X+Y".
menu_geometry=
menu_open() {
    local id geometry
    for id in $(xdotool search --onlyvisible --class tarnwick.exe 2>/dev/null); do
        [ "$id" = "${settings_window:-}" ] && continue
        geometry=$(window_geometry "$id")
        case $geometry in
            150x48+* | 1x1+*) ;;
            *)
                # shellcheck disable=SC2034 # read by the scripts that source this file
                menu_geometry=$geometry
                return 0
                ;;
        esac
    done
    return 1
}

# A screenshot of the whole desktop into $shots/NAME.png, a record to look
# at, not a check. A clock is placed before its text is drawn: the shot
# waits until every clock shown has drawn something, for up to 2 s, as a
# clock under another window (what some shots are of) never looks drawn.
shot() {  # name
    wait_for 2 all_clocks_painted || true
    import -window root "$shots/$1.png"
}

# A Win32 helper from tests/wine/, cross-built into $helpers.
helpers=$build/$tag-helpers
build_helper() {  # source name, executable name, compiler flags...
    local source=$1 executable=$2
    shift 2
    mkdir -p "$helpers"
    # Libraries among the flags come after the source, as a static link needs.
    x86_64-w64-mingw32-gcc-posix -O2 -Wall -Wextra -Werror -static \
        -o "$helpers/$executable" "$root/tests/wine/$source.c" "$@" || fail "building the helper $executable"
}
