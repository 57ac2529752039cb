# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the installer and update-cycle tests: a fresh Wine prefix of
# their own, the virtual three-monitor desktop, the mingw-built helpers, and
# small checks. Nothing outside the test's work folder is changed (apart
# from the virtual desktop, which is stopped again at the end).
#
# Before sourcing: root (the source tree) and work (the test's folder).
# TARNWICK_TEST_DISPLAY   display number of the virtual desktop (default: one
#                         the X server finds free when the session starts)

: "${root:?the sourcing script sets root}" "${work:?the sourcing script sets work}"
# shellcheck source=scripts/lib/harness.sh
source "$root/scripts/lib/harness.sh"

display=${TARNWICK_TEST_DISPLAY:-auto}
export TARNWICK_WINEPREFIX="$work/prefix"
export WINEPREFIX="$TARNWICK_WINEPREFIX"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine_run() { "$root/scripts/wine-emulator.sh" "$@"; }

failures=0
check() {  # description command...
    local what=$1
    shift
    if "$@"; then
        echo "ok    $what"
    else
        echo "FAIL  $what"
        failures=$((failures + 1))
    fi
}

session_desktop_started=
session_wineserver_started=
session_cleanup_hooks=()
session_cleanup() {
    local hook
    for hook in "${session_cleanup_hooks[@]}"; do "$hook" || true; done
    if [ -n "$session_wineserver_started" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    [ -n "$session_desktop_started" ] && bash "$root/scripts/virtual-desktop.sh" stop "$display" >/dev/null 2>&1
    return 0
}
trap session_cleanup EXIT

# shellcheck disable=SC2034 # the paths it sets are for the scripts that source this file
session_start() {
    if [ "$display" = auto ] || ! xdpyinfo -display ":$display" >/dev/null 2>&1; then
        local said
        said=$(bash "$root/scripts/virtual-desktop.sh" start "$display")
        display=${said##*DISPLAY=:}
        session_desktop_started=1
    fi
    export DISPLAY=":$display"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    session_wineserver_started=1
    wineserver -p
    wineboot -i </dev/null >/dev/null 2>&1
    # Windows are not handed to a window manager, so they stay where the
    # program puts them and their X geometry is the program's.
    wine_run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    user_dir=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/.. | sed 's|/AppData/..$||')
    [ -d "$user_dir/AppData" ] || { echo "no user folder in the new prefix" >&2; exit 1; }
    # What the tests compare with the program's own view of the paths.
    local_appdata="$user_dir/AppData/Local"
    install_dir="$local_appdata/Programs/Tarnwick"
    settings_dir="$user_dir/.tarnwick"
    start_menu_entry="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tarnwick.lnk"
    settings_menu_entry="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tarnwick Settings.lnk"
    win_install_dir="C:\\users\\$(basename "$user_dir")\\AppData\\Local\\Programs\\Tarnwick"
}

# The helpers, cross-built with mingw-w64 into $work/tools.
build_helpers() {
    local src="$root/tests/installer" out="$work/tools"
    mkdir -p "$out"
    x86_64-w64-mingw32-gcc-posix -municode -O2 -Wall -Wextra -Werror -static \
        -o "$out/wintool.exe" "$src/wintool.c" -lversion -lcrypt32 -lwinhttp
}
wintool() { wine_run "$work/tools/wintool.exe" "$@"; }

standin_flags=()  # more compiler arguments for the stand-in, for the update-check variant
# The stand-in program of a version, deployed like the real one: the
# executable with a version resource, a DLL beside it and one in a plugin
# folder that it keeps loaded, and `extra` files given as arguments.
build_standin() {  # version deploy_dir [extra relative file...]
    local version=$1 deploy=$2 src="$root/tests/installer" res="$work/tools/standin-$1.res"
    shift 2
    mkdir -p "$deploy/platforms" "$work/tools"
    printf '#include <winver.h>\nVS_VERSION_INFO VERSIONINFO\nFILEVERSION %s,%s,0,0\nPRODUCTVERSION %s,%s,0,0\nBEGIN\nEND\n' \
        "${version%.*}" "${version#*.}" "${version%.*}" "${version#*.}" >"$work/tools/standin-$version.rc"
    x86_64-w64-mingw32-windres "$work/tools/standin-$version.rc" -O coff -o "$res"
    x86_64-w64-mingw32-gcc-posix -municode -mwindows -O2 -Wall -Wextra -Werror -static \
        -DSTANDIN_VERSION="\"$version\"" "${standin_flags[@]}" \
        -o "$deploy/tarnwick.exe" "$src/standin.c" "$res" -lwinhttp -lbcrypt -lws2_32
    x86_64-w64-mingw32-gcc-posix -shared -O2 -Wall -Wextra -Werror -o "$deploy/standin-lib.dll" "$src/standin_lib.c"
    cp "$deploy/standin-lib.dll" "$deploy/platforms/standin-plugin.dll"
    local extra
    for extra in "$@"; do
        mkdir -p "$(dirname "$deploy/$extra")"
        echo "$version" >"$deploy/$extra"
    done
}

# Lines "<pid> <image path>" of the running tarnwick.exe processes.
running_copies() { wintool processes tarnwick.exe | tr -d '\r'; }
count_copies() { running_copies | grep -c . || true; }

reg_value() {  # key value -> the value's data, or nothing
    wine_run reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}
same() { [ "$1" = "$2" ]; }
gone() { [ ! -e "$1" ]; }
reg_key_exists() { wine_run reg query "$1" >/dev/null 2>&1; }

# What the tests compare before and after: the user's settings (without the
# instance markers, which come and go with every copy), every file of the
# installation with its digest together with the version it is registered
# with, and the version resource of the installed program.
settings_snapshot() { (cd "$settings_dir" && find . -type f ! -name 'TarnwickRunning*' -exec sha256sum {} + | sort); }
install_snapshot() {
    (cd "$install_dir" && find . -type f -exec sha256sum {} + | sort)
    reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick' DisplayVersion
}
installed_version() { wintool version "$win_install_dir\\tarnwick.exe" 2>/dev/null | tr -d '\r'; }
