#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package from end to end: builds it (a Release build of its own
# and cpack), checks it with lintian (no errors allowed), installs it with
# apt, starts the installed program from PATH with --quit-on-loaded on the
# virtual desktop, and removes the package again.
#
#   scripts/test-deb.sh [BUILD_DIR] [DISPLAY_NUMBER]   (default: build-deb, a free number)
#
# Needs root (apt). Exits non-zero when any step fails.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-deb}
display_wanted=${2:-${TARNWICK_TEST_DISPLAY:-auto}}
display=
cd "$root"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
# At a lower priority (TARNWICK_DEB_BUILD_NICE, default 10), as the test
# command runs other tests beside it.
nice -n "${TARNWICK_DEB_BUILD_NICE:-10}" cmake --build "$build" -j "${TARNWICK_JOBS:-$(nproc)}"
rm -f "$build"/tarnwick_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(realpath "$build"/tarnwick_*.deb)
echo "test-deb: built $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends

echo "test-deb: lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"

home=$(mktemp -d)
desktop_started=
cleanup() {
  [ -n "$desktop_started" ] && bash scripts/virtual-desktop.sh stop "$display" >/dev/null 2>&1 || true
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove -y -qq tarnwick >/dev/null 2>&1 || true
  rm -rf "$home"
}
trap cleanup EXIT

echo "test-deb: apt install"
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --reinstall "$deb" >/dev/null
installed=$(command -v tarnwick)
[ "$installed" = /usr/bin/tarnwick ] || { echo "test-deb: tarnwick on PATH is '$installed'" >&2; exit 1; }
for file in /usr/share/applications/tarnwick.desktop /usr/share/icons/hicolor/48x48/apps/tarnwick.png \
  /usr/share/icons/hicolor/scalable/apps/tarnwick.svg; do
  [ -f "$file" ] || { echo "test-deb: $file is missing" >&2; exit 1; }
done

said=$(bash scripts/virtual-desktop.sh start "$display_wanted")
display=${said##*DISPLAY=:}
desktop_started=1
echo "test-deb: the installed program on the virtual desktop :$display"
mkdir -p "$home/.tarnwick"
touch "$home/.tarnwick/Updated2.4Already" "$home/.tarnwick/DisableAutoCheckForUpdates"
status=0
(cd "$home" && env -u TARNWICK_REGISTRY_FILE HOME="$home" DISPLAY=":$display" \
  timeout 120 tarnwick --quit-on-loaded >"$home/out.txt" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  echo "test-deb: the installed program ended with $status:" >&2
  cat "$home/out.txt" >&2
  exit 1
fi
echo "test-deb: passed"
