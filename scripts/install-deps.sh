#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running or testing needs,
# only those that are missing. Usage: install-deps.sh run|test
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qtbase5-dev qtbase5-dev-tools libxcb1-dev libxcb-xtest0-dev
       libxcb-randr0-dev libsodium-dev fonts-dejavu-core)
# lrelease compiles the translations into the program (the Windows build
# too); lupdate refreshes and checks them.
build+=(qttools5-dev-tools)
desktop=(xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils openbox trayer xdotool
         imagemagick xdg-utils)
tests=(clang-format shellcheck bats libxcb-record0-dev xvfb googletest wine wine64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
       clang libclang-rt-14-dev lld)
# A real panel (a task list and its own clock) for the clocks to sit on.
tests+=(tint2)
# The desktop portal's test bus; the Debian package's dependencies and checks.
tests+=(dbus-daemon dpkg-dev lintian)
# The Windows installer and the update test host.
tests+=(nsis openssl python3)
# Signed manifests and releases: minisign makes the test keys and
# signatures, libsodium for Windows is built from source with autotools,
# osslsigncode signs with Authenticode, zip and unzip pack and check.
tests+=(minisign osslsigncode autoconf automake libtool zip unzip python3-yaml)

case "${1:-test}" in
  run) wanted=("${build[@]}" "${desktop[@]}") ;;
  test) wanted=("${build[@]}" "${desktop[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}; run as root (or sudo) to install them." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
