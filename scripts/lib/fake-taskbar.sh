# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# The stand-in taskbars of tests/wine/fake_taskbar.c for the Windows
# program's end-to-end tests, and what those tests ask of the clocks on
# them. Sourced after wine-program-harness.sh, which gives $helpers, $shots,
# $wine, build_helper, wait_for and fail.
# shellcheck disable=SC2154  # $shots, $wine and $helpers are the sourcing harness's

# The clock windows (clock_windows, scripts/lib/harness.sh's), one line,
# for what the checks print; they wait for them with clock_windows_become.
clocks_now() { clock_windows | tr '\n' ' '; }

build_helper fake_taskbar fake_taskbar.exe -municode -lgdi32

exchange=$(mktemp -d "$shots/exchange.XXXXXX")
arrangement=0
# Hands the helper its next arrangement (lines as in fake_taskbar.c) and
# waits until it has made its windows; a rename, so it is read whole.
arrange() {
    arrangement=$((arrangement + 1))
    printf '%s\r\n' "$@" >"$exchange/next.tmp"
    mv "$exchange/next.tmp" "$exchange/arrangement-$arrangement.txt"
    applied() { [ -e "$exchange/applied-$arrangement.txt" ]; }
    wait_for 30 applied || fail "the helper did not take arrangement $arrangement: $(cat "$shots/fake-taskbar.log")"
}

# Monitors: 1 at 0,0, 2 at 1920,0, 3 at 3840,0, each 1920x1080.
"$wine" "$helpers/fake_taskbar.exe" "$(winepath -w "$exchange")" >"$shots/fake-taskbar.log" 2>&1 &
fake_taskbar=$!
fake_taskbar_gone() { ! kill -0 "$fake_taskbar" 2>/dev/null; }
stop_fake_taskbar() {
    : >"$exchange/stop"
    wait_for 10 fake_taskbar_gone || kill "$fake_taskbar" 2>/dev/null || true
}
