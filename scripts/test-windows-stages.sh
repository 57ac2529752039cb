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

# Each end-to-end test's time and result, from ctest's lines for them
# ("1/7 Test #1: program ....   Passed   60.23 sec"), as far as it got.
e2e_times() {
    [ -s "${ctest_log:-}" ] || return 0
    echo "Windows end-to-end tests (ctest):"
    awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
        name = $0; sub(/^.*Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
        result = $(NF - 2); sub(/^[.*]+/, "", result)
        printf "%6d s    %s (%s)\n", $(NF - 1) + 0.5, name, result }' "$ctest_log"
}
# The tests ctest lists as failed, by name.
e2e_failed() {
    [ -s "${ctest_log:-}" ] || return 0
    sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\) (.*)$/\1/p' "$ctest_log" | paste -sd ' ' -
}

finish() {
    local status=$? failed
    print_stage_times "Windows stage times"
    e2e_times
    [ "$status" -eq 0 ] && return
    failed=$(e2e_failed)
    echo "Windows stages: failed in '$(current_stage)'${failed:+ (tests: $failed)} after $((SECONDS - started)) s"
}
trap finish EXIT
# Stopped from outside (test.sh stops these when a Linux stage failed): end
# through the clean-up above, which then says where.
trap 'exit 143' TERM

stage "Windows build: Qt and libsodium for Windows (when not cached), the program, its installer"
bash scripts/build-windows.sh "$root/build-windows"

# The end-to-end stages are the ctest tests of tests/windows-e2e, label
# wine, one by one in their order; --output-on-failure puts a failed
# stage's own lines right after its result.
e2e=$root/build-windows/e2e
ctest_log=$e2e/windows-e2e.log
stage "Windows end-to-end tests under Wine (ctest --test-dir build-windows/e2e -L wine)"
rm -f "$ctest_log"
cmake -S tests/windows-e2e -B "$e2e" -DTARNWICK_WINDOWS_BUILD="$root/build-windows" \
    -DTARNWICK_INSTALLER_TEST_DIR="$root/build-installer" -DTARNWICK_UPDATE_CYCLE_DIR="$root/build-update-cycle" \
    >/dev/null
TARNWICK_TEST_DISPLAY=$display_wanted TARNWICK_WINDOWS_DISPLAY=$display_wanted \
    ctest --test-dir "$e2e" -L wine --output-on-failure 2>&1 | tee "$ctest_log"

echo "Windows stages passed in $((SECONDS - started)) s"
