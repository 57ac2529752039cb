#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program into build/ and runs it. With a display it simply runs
# there. Without one it starts the virtual three-monitor desktop, runs the
# program on it for a few seconds, saves a screenshot and prints its path.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh run

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "${TARNWICK_JOBS:-$(nproc)}"

if [ -n "${DISPLAY:-}" ]; then
  exec build/tarnwick "$@"
fi

display=
home=$(mktemp -d)
shot="$root/build/screenshot.png"
stop() {
  [ -z "$display" ] || bash scripts/virtual-desktop.sh stop "$display" >/dev/null 2>&1 || true
  rm -rf "$home"
}
trap stop EXIT

# A display number of its own choosing unless TARNWICK_RUN_DISPLAY names one.
said=$(bash scripts/virtual-desktop.sh start "${TARNWICK_RUN_DISPLAY:-auto}" --wm --tray)
display=${said##*DISPLAY=:}
export DISPLAY=":$display"
# A fresh home that has seen the welcome notice, in the dark theme so the
# clocks read well on the black virtual desktop.
# The update check stays off for this short look.
mkdir -p "$home/.tarnwick"
touch "$home/.tarnwick/Updated2.4Already" "$home/.tarnwick/DisableAutoCheckForUpdates"
HOME="$home" TARNWICK_REGISTRY_FILE="${TARNWICK_REGISTRY_FILE:-$root/tests/fixtures/clocks-dark.reg}" \
  build/tarnwick "$@" &
pid=$!
sleep "${TARNWICK_RUN_SECONDS:-6}"
import -window root "$shot"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "Screenshot of the virtual desktop: $shot"
