#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of the Windows program under Wine on taskbars of every
# edge and size: Wine runs no Explorer, so a helper (tests/wine/
# fake_taskbar.c) makes windows of the taskbars' classes on the three
# monitors, moves them and tells the program as the shell would. The clocks
# must sit on them and follow; once they are gone, the clocks go back to
# where the registry's taskbar record puts them.
#
#   scripts/test-windows-taskbar.sh [BUILD_DIR]     (default: build-windows)
#
# The prefix, the desktop and the program helpers are
# scripts/wine-program-harness.sh's. The helper is built into
# BUILD_DIR/test-windows-taskbar-helpers; screenshots go to
# BUILD_DIR/test-windows-taskbar-shots. Exits non-zero on the first failing
# check.
set -euo pipefail

tag=test-windows-taskbar
# shellcheck source=wine-program-harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-program-harness.sh"

# shellcheck source=lib/fake-taskbar.sh
source "$root/scripts/lib/fake-taskbar.sh"
trap 'stop_fake_taskbar; cleanup' EXIT

# A Windows 10 desk: 40 pixels at the bottom of the primary monitor, a
# small-buttons bar (30) at the top of monitor 2, a widened bar (60) on the
# right of monitor 3.
arrange 'primary 0 1040 1920 1080' 'secondary 1920 0 3840 30' 'secondary 5700 0 5760 1080' 'notice none'
reset_settings
# Wine answers that every taskbar hides itself: the clocks would hide too
# with the pointer away, and this stage is about where they stand.
: >"$settings_dir/DisableHideWithTaskbar"
start_program
clock_windows_become 60 200x30+3632+0 60x48+5700+1032 \
    || fail "at start the clocks are not on the taskbars of monitors 2 and 3"
shot start
pass "at start: on the 30-pixel top bar of monitor 2 and at the bottom end of the right bar of monitor 3"

# Explorer made anew, its bars elsewhere: bottom (30) on monitor 2, left
# (62) on monitor 3.
arrange 'primary 0 1040 1920 1080' 'secondary 1920 1050 3840 1080' 'secondary 3840 0 3902 1080' \
    'notice taskbarcreated'
started=$(now_ms)
clock_windows_become 30 200x30+3632+1050 62x48+3840+1032 \
    || fail "after TaskbarCreated the clocks did not follow"
shot taskbar-created
pass "after TaskbarCreated the clocks follow to the bottom of monitor 2 and the left of monitor 3 ($(took "$started"))"

# Taskbars no longer shown on all displays but one (the settings notice):
# monitor 2 has none and so no clock; monitor 3's bar is at its bottom.
arrange 'primary 0 1040 1920 1080' 'secondary 3840 1040 5760 1080' 'notice traysettings'
started=$(now_ms)
clock_windows_become 30 150x40+5602+1040 \
    || fail "after TraySettings: the clocks are not the expected ones"
shot tray-settings
pass "after TraySettings monitor 2 without a taskbar has no clock, monitor 3's sits on its 40-pixel bar ($(took "$started"))"

# A secondary taskbar made a while later, with nothing announced (Explorer
# makes them after the broadcast that announces its primary): the window
# notices of the clock on monitor 3 tell of the new window.
arrange 'primary 0 1040 1920 1080' 'secondary 3840 1040 5760 1080' 'secondary 1920 1040 3840 1080' 'notice none'
started=$(now_ms)
clock_windows_become 30 150x40+3682+1040 150x40+5602+1040 \
    || fail "a taskbar made late on monitor 2 got no clock"
shot taskbar-made-late
pass "a taskbar made late, unannounced, gets its clock ($(took "$started"))"

# Explorer gone (the work area changes with it): the registry's rule again.
arrange 'notice workarea'
started=$(now_ms)
clock_windows_become 30 150x48+3682+1032 150x48+5602+1032 \
    || fail "without taskbar windows: the clocks are not the expected ones"
shot no-taskbars
pass "without taskbar windows the clocks are back at the bottom corners, 48 pixels tall ($(took "$started"))"
stop_program "$pid"

echo "$tag: all checks passed; screenshots in $shots"
