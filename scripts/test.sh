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

jobs=$(nproc)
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
# Each stage's duration, printed at the end (also when a stage failed), so
# a slow stage is seen without timing the run by hand.
stage_names=()
stage_seconds=()
stage_started=
stage() {  # name
  [ -z "$stage_started" ] || stage_seconds+=($((SECONDS - stage_started)))
  stage_names+=("$1")
  stage_started=$SECONDS
  echo "== $1"
}
print_stage_times() {
  local i
  [ -z "$stage_started" ] || stage_seconds+=($((SECONDS - stage_started)))
  echo "Stage times:"
  for i in "${!stage_names[@]}"; do
    printf '%6d s  %s\n' "${stage_seconds[$i]}" "${stage_names[$i]}"
  done
}

cleanup() {
  local status=$?
  [ -n "$desktop_started" ] && bash scripts/virtual-desktop.sh stop "$display" >/dev/null 2>&1 || true
  print_stage_times
  [ "$status" -eq 0 ] || echo "Failed in the stage '${stage_names[-1]:-set-up}' after $((SECONDS - started)) s"
}
trap cleanup EXIT

stage "packages"
bash scripts/install-deps.sh test

stage "formatting"
# shellcheck disable=SC2046
clang-format --dry-run --Werror $(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp')

stage "translation files"
bash scripts/check-translations.sh

stage "ASan+UBSan build"
configure build-asan address
cmake --build build-asan -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

stage "unit tests"
ctest --test-dir build-asan -L unit -j "$jobs" --output-on-failure

start_desktop
stage "GUI and end-to-end tests on the virtual desktop :$display"
DISPLAY=":$display" ctest --test-dir build-asan -L x11 --output-on-failure
stop_desktop

# Desktops have a window manager that frames, lists and restacks windows
# and publishes the work area that panels leave, and moves the keyboard: the
# window scans and the panels are tested again under one, and the clocks must
# leave the keyboard where it is.
start_desktop --wm
stage "window tests under a window manager (openbox) on :$display"
DISPLAY=":$display" ctest --test-dir build-asan -R '^(tst_x11platform|tst_x11taskbars|tst_clock_focus)$' --output-on-failure
stop_desktop

stage "TSan build, threaded tests"
configure build-tsan thread
tsan_targets=$(ctest --test-dir build-tsan -L threads -N | sed -n 's/^ *Test *#[0-9]*: //p')
# shellcheck disable=SC2086
cmake --build build-tsan -j "$jobs" --target $tsan_targets
TSAN_OPTIONS="suppressions=$root/tests/sanitizers/tsan.supp:halt_on_error=1:second_deadlock_stack=1" \
  ctest --test-dir build-tsan -L threads --output-on-failure

stage "Win32 layer under Wine"
TARNWICK_LINUX_BUILD="$root/build-asan" bash scripts/test-win32.sh "$root/build-win32"

stage "Windows program under Wine"
TARNWICK_WINDOWS_DISPLAY=$display_wanted bash scripts/test-windows.sh "$root/build-windows"
stage "Windows program under Wine: hidden under full-screen windows, with the taskbar, for the remote-desktop client"
TARNWICK_WINDOWS_DISPLAY=$display_wanted bash scripts/test-windows-hiding.sh "$root/build-windows"
stage "Windows program under Wine: monitors switched and resized, the click's keys, hover, the menu at a clock, DPI"
TARNWICK_WINDOWS_DISPLAY=$display_wanted bash scripts/test-windows-screens.sh "$root/build-windows"
stage "Windows program under Wine: clocks on taskbars of every edge and size, following them"
TARNWICK_WINDOWS_DISPLAY=$display_wanted bash scripts/test-windows-taskbar.sh "$root/build-windows"

stage "installer under Wine"
TARNWICK_TEST_DISPLAY=$display_wanted bash scripts/test-installer.sh "$root/build-installer"

stage "self-update cycle of the Windows program under Wine"
TARNWICK_TEST_DISPLAY=$display_wanted bash scripts/test-update-cycle.sh "$root/build-update-cycle" "$root/build-windows"

stage "Debian package: build, lintian, apt install, installed program on the virtual desktop"
bash scripts/test-deb.sh "$root/build-deb" "$display_wanted"

stage "fuzzers"
bash scripts/fuzz.sh 30

echo "All test stages passed in $((SECONDS - started)) s"
