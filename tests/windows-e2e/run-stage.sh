#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one stage script of the Windows end-to-end checks for ctest (see
# CMakeLists.txt beside this): the script's own output and exit status are
# the test's. At the limit the stage is sent TERM, so that its clean-up
# still stops the virtual desktop and the Wine server it started, and the
# log then says the stage ran out of time, not merely that it failed.
#
#   run-stage.sh LIMIT_SECONDS SCRIPT ARGUMENTS...
#
# The program's stages read their display from TARNWICK_WINDOWS_DISPLAY,
# the installer's from TARNWICK_TEST_DISPLAY; either one set names it for
# all of them, as scripts/test-windows-stages.sh does.
set -euo pipefail

limit=$1
script=$2
shift 2
display=${TARNWICK_WINDOWS_DISPLAY:-${TARNWICK_TEST_DISPLAY:-auto}}
export TARNWICK_WINDOWS_DISPLAY=$display TARNWICK_TEST_DISPLAY=$display

status=0
# In the foreground: the stage stays in the process group it was started
# in, so that whoever stops that group (scripts/test.sh stops the Windows
# stages so) reaches the stage and everything it started, as before ctest.
timeout --foreground --signal=TERM --kill-after=30 "$limit" bash "$script" "$@" || status=$?
if [ "$status" -eq 124 ]; then
    echo "$(basename "$script"): expected to end within $limit s; still running then, so it was stopped" >&2
fi
exit "$status"
