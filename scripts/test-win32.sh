#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the Win32 platform layer and its tests with mingw-w64 and
# runs them under Wine, on a virtual X server when there is no display.
#
#   scripts/test-win32.sh [BUILD_DIR]     (default: build-win32 in the tree)
#
# With TARNWICK_LINUX_BUILD naming a built Linux tree, it also checks the
# program's own time and date text against what Windows makes of every
# locale it lists (the "wine" tests of that tree, fed with a dump made here).
#
# Installs what it needs with apt-get when it is missing (needs root then).
# Exits non-zero when the build or any test fails.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/lib/harness.sh
source "$root/scripts/lib/harness.sh"
build=${1:-$root/build-win32}
mkdir -p "$build"
build=$(cd "$build" && pwd)

# ---- packages -------------------------------------------------------------

# Someone else may be running apt-get: wait for the locks rather than fail.
# The install waits by itself (DPkg::Lock::Timeout); the update of the
# package lists does not, so it waits for the process that apt names as the
# holder of their lock to end, as often as another one takes it.
apt_update() {
    local output holder
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        output=$(apt-get -o DPkg::Lock::Timeout=300 update -qq 2>&1) && return 0
        holder=$(sed -n 's/.*It is held by process \([0-9][0-9]*\).*/\1/p' <<<"$output" | head -n 1)
        [ -n "$holder" ] && wait_for 300 ended "$holder" || break
    done
    echo "$output" >&2
    return 1
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

wanted=(wine wine64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix cmake googletest)
command -v ninja >/dev/null 2>&1 || wanted+=(ninja-build)
[ -n "${DISPLAY:-}" ] || wanted+=(xvfb)
missing=()
for package in "${wanted[@]}"; do
    installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "test-win32: missing packages (${missing[*]}); run as root or install them" >&2
        exit 2
    fi
    echo "test-win32: installing ${missing[*]}"
    apt_update || exit 1
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}"
fi

# ---- build ----------------------------------------------------------------

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root/tests/win32" -B "$build" "${generator[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Debug
fi
# At a lower priority, as the test command runs other tests beside it.
nice -n 10 cmake --build "$build" --parallel "${TARNWICK_JOBS:-$(nproc)}"

# ---- Wine and a display ---------------------------------------------------

export TARNWICK_WINEPREFIX="$build/wineprefix"
export WINEPREFIX="$TARNWICK_WINEPREFIX"
export WINEDEBUG=-all,err+module
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=""
wineserver_started=""
cleanup() {
    if [ -n "$wineserver_started" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display number itself and writes it to fd 3.
    display_file="$build/xvfb.display"
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>"$build/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$build/xvfb.log" >&2; exit 1; }
        sleep 0.1
    done
    [ -s "$display_file" ] || { echo "test-win32: Xvfb did not start" >&2; exit 1; }
    DISPLAY=":$(head -n1 "$display_file")"
    export DISPLAY
fi

# One persistent server for the whole run: without it every test program
# waits for a server to start and stop.
mkdir -p "$WINEPREFIX"
wineserver_started=1
wineserver -p
wineboot -i </dev/null >/dev/null 2>&1
# Windows are not handed to a window manager, so they are where we put them.
"$root/scripts/wine-emulator.sh" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

# ---- tests ----------------------------------------------------------------

# One at a time: the tests share the cursor, the keyboard and the z-order.
status=0
(cd "$build" && ctest --output-on-failure) || status=$?

# Windows' own results for every locale, made fresh in this run.
if [ -n "${TARNWICK_LINUX_BUILD:-}" ]; then
    dump="$build/windows-locales.tsv"
    rm -f "$dump"
    if "$root/scripts/wine-emulator.sh" "$build/bin/tarnwick_locale_dump.exe" "$dump"; then
        TARNWICK_WINDOWS_LOCALES="$dump" ctest --test-dir "$TARNWICK_LINUX_BUILD" -L wine --output-on-failure \
            || status=$?
    else
        echo "test-win32: the locale dump failed" >&2
        status=1
    fi
fi
exit "$status"
