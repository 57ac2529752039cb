#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every stage of the Windows program under Wine, one after another: its
# build (Qt and libsodium for Windows first, when no build of them is cached),
# the program end to end, hidden and shown, with monitors switched, on
# taskbars, the installer and the self-update cycle. scripts/test.sh runs
# this beside the Linux stages; it can also run alone.
#
#   scripts/test-windows-stages.sh
#
# TARNWICK_TEST_DISPLAY   display number for the virtual desktops (default:
#                         a free one for each stage)
# Exits non-zero when a stage failed, after printing every stage's time.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# shellcheck source=scripts/stage-times.sh
source scripts/stage-times.sh
display_wanted=${TARNWICK_TEST_DISPLAY:-auto}
started=$SECONDS

finish() {
    local status=$?
    print_stage_times "Windows stage times"
    [ "$status" -eq 0 ] || echo "Windows stages: failed in '$(current_stage)' after $((SECONDS - started)) s"
}
trap finish EXIT
# Stopped from outside (test.sh stops these when a Linux stage failed): end
# through the clean-up above, which then says where.
trap 'exit 143' TERM

stage "Windows build: Qt and libsodium for Windows (when not cached), the program, its installer"
bash scripts/build-windows.sh "$root/build-windows"

stage "Windows program under Wine"
TARNWICK_WINDOWS_DISPLAY=$display_wanted bash scripts/test-windows.sh "$root/build-windows"
stage "Windows program under Wine: hidden under full-screen windows, with the taskbar, for the remote-desktop client"
TARNWICK_WINDOWS_DISPLAY=$display_wanted bash scripts/test-windows-hiding.sh "$root/build-windows"
stage "Windows program under Wine: monitors switched and resized, the click's keys, hover, the menu at a clock, DPI"
TARNWICK_WINDOWS_DISPLAY=$display_wanted bash scripts/test-windows-screens.sh "$root/build-windows"
stage "Windows program under Wine: clocks on taskbars of every edge and size, following them"
TARNWICK_WINDOWS_DISPLAY=$display_wanted bash scripts/test-windows-taskbar.sh "$root/build-windows"
stage "Windows program under Wine: clocks beside, instead of or without the system's clock, Windows 11 and 10"
TARNWICK_WINDOWS_DISPLAY=$display_wanted bash scripts/test-windows-systemclock.sh "$root/build-windows"

stage "installer under Wine"
TARNWICK_TEST_DISPLAY=$display_wanted bash scripts/test-installer.sh "$root/build-installer"

stage "self-update cycle of the Windows program under Wine"
TARNWICK_TEST_DISPLAY=$display_wanted bash scripts/test-update-cycle.sh "$root/build-update-cycle" "$root/build-windows"

echo "Windows stages passed in $((SECONDS - started)) s"
