#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test: everything under AddressSanitizer and
# UndefinedBehaviorSanitizer (logic offscreen, GUI and end-to-end tests on the
# virtual three-monitor desktop), the threaded tests under ThreadSanitizer,
# the Win32 layer cross-built with mingw-w64 and run under Wine, the
# Windows program (with its own Qt for Windows) end to end under Wine, its
# installer and its self-update, the Debian package, and the fuzzers.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
started=$SECONDS

jobs=${TARNWICK_JOBS:-$(nproc)}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
# The virtual desktops take display numbers that the X server finds free,
# unless the caller names one in TARNWICK_TEST_DISPLAY: other X servers
# (another user's, a second checkout's run) may hold any fixed number.
display_wanted=${TARNWICK_TEST_DISPLAY:-auto}
display=

# The programs the tests start check for updates like the real one; in the
# test builds the update host is this machine, where nothing answers on the
# HTTPS port, so no test ever talks to the outside.
configure() {  # dir sanitizer
  cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE="$2" \
    -DTARNWICK_WERROR=$werror \
    -DTARNWICK_UPDATE_HOST=localhost -DTARNWICK_UPDATE_CANONICAL_NAME=localhost \
    -DTARNWICK_UPDATE_INSTALLER_URL=https://localhost/releases/latest/download/Tarnwick.Installer.exe \
    -DTARNWICK_UPDATE_RELEASE_PAGE=https://localhost/releases/latest >/dev/null
}

desktop_started=
start_desktop() {  # virtual-desktop.sh options
  local said
  said=$(bash scripts/virtual-desktop.sh start "$display_wanted" "$@")
  display=${said##*DISPLAY=:}
  desktop_started=1
}
stop_desktop() {
  bash scripts/virtual-desktop.sh stop "$display"
  desktop_started=
}
# shellcheck source=scripts/stage-times.sh
source scripts/stage-times.sh

# The Windows stages run in the background beside the Linux ones (see
# below); their lines go to this log, printed when they are done.
windows_log=$root/build-logs/windows-stages.log
windows_pid=
stop_windows_stages() {
  [ -n "$windows_pid" ] && kill -0 "$windows_pid" 2>/dev/null || return 0
  # Their own process group, so that every script and program of theirs
  # gets the signal and each script's own clean-up stops what it started.
  kill -TERM -- "-$windows_pid" 2>/dev/null || true
  wait "$windows_pid" 2>/dev/null || true
  echo "-- the Windows stages were stopped; their log so far ($windows_log):"
  tail -n 40 "$windows_log"
}

cleanup() {
  local status=$?
  [ -n "$desktop_started" ] && bash scripts/virtual-desktop.sh stop "$display" >/dev/null 2>&1 || true
  [ "$status" -eq 0 ] || stop_windows_stages
  print_stage_times "Stage times"
  [ "$status" -eq 0 ] || echo "Failed in the stage '$(current_stage)' after $((SECONDS - started)) s"
}
trap cleanup EXIT

stage "packages"
bash scripts/install-deps.sh test

stage "formatting"
# shellcheck disable=SC2046
clang-format --dry-run --Werror $(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp')

stage "translation files"
bash scripts/check-translations.sh

stage "shell scripts: shellcheck, the shared helpers' tests (bats)"
bash scripts/check-shell.sh

# Two tracks side by side: the Windows stages (Wine, with their own virtual
# desktops and Wine prefixes; on a fresh machine they first build Qt for
# Windows) in the background, the Linux stages here. Much of either is
# waiting on a window, a program or a server rather than computing, so
# the other's work fills that time. Compilers and fuzzers run with a lower
# priority, so the stages that wait on windows get the processor first; the
# Linux track's the lowest, below the Windows builds (which run at nice 10),
# since on a fresh machine the Qt for Windows build heads the longest path
# of the whole run.
linux_build=(nice -n 19)
mkdir -p "$(dirname "$windows_log")"
TARNWICK_TEST_DISPLAY=$display_wanted setsid bash scripts/test-windows-stages.sh >"$windows_log" 2>&1 &
windows_pid=$!
echo "-- the Windows stages run beside these; their lines: $windows_log"

stage "ASan+UBSan build"
configure build-asan address
"${linux_build[@]}" cmake --build build-asan -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

stage "unit tests"
ctest --test-dir build-asan -L unit -j "$jobs" --output-on-failure

stage "GUI and end-to-end tests on the virtual desktop"
start_desktop
echo "-- on :$display"
DISPLAY=":$display" ctest --test-dir build-asan -L x11 --output-on-failure
stop_desktop

# Desktops have a window manager that frames, lists and restacks windows
# and publishes the work area that panels leave, and moves the keyboard: the
# window scans, the panels and the clocks on the monitors are tested again
# under one, and the clocks must leave the keyboard where it is.
stage "window tests under a window manager (openbox)"
start_desktop --wm
echo "-- on :$display"
DISPLAY=":$display" ctest --test-dir build-asan -R '^(tst_x11platform|tst_x11taskbars|tst_x11screens|tst_x11tasklists|tst_clock_focus|tst_panel_e2e)$' --output-on-failure
stop_desktop

stage "TSan build, threaded tests"
configure build-tsan thread
tsan_targets=$(ctest --test-dir build-tsan -L threads -N | sed -n 's/^ *Test *#[0-9]*: //p')
# shellcheck disable=SC2086
"${linux_build[@]}" cmake --build build-tsan -j "$jobs" --target $tsan_targets
TSAN_OPTIONS="suppressions=$root/tests/sanitizers/tsan.supp:halt_on_error=1:second_deadlock_stack=1" \
  ctest --test-dir build-tsan -L threads --output-on-failure

stage "Win32 layer under Wine"
TARNWICK_LINUX_BUILD="$root/build-asan" bash scripts/test-win32.sh "$root/build-win32"

stage "Debian package: build, lintian, apt install, installed program on the virtual desktop"
TARNWICK_DEB_BUILD_NICE=19 bash scripts/test-deb.sh "$root/build-deb" "$display_wanted"

stage "fuzzers"
"${linux_build[@]}" bash scripts/fuzz.sh 30

stage "the Windows stages (beside the Linux ones)"
windows_status=0
wait "$windows_pid" || windows_status=$?
windows_pid=
cat "$windows_log"
[ "$windows_status" -eq 0 ] || exit "$windows_status"

echo "All test stages passed in $((SECONDS - started)) s"
