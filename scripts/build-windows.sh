#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows program on Linux: Qt for Windows and libsodium (once,
# cached outside the clone by scripts/build-qt-windows.sh and
# scripts/build-libsodium-windows.sh), then tarnwick.exe cross-built
# with mingw-w64, its deploy folder with everything it needs on a clean
# Windows, the zip of that folder and the installer made from it.
#
#   scripts/build-windows.sh [BUILD_DIR]      (default: build-windows)
#
# Results: BUILD_DIR/tarnwick.exe, BUILD_DIR/deploy/,
# BUILD_DIR/tarnwick-<version>-windows-x64.zip and
# BUILD_DIR/tarnwick-<version>-setup.exe. Extra CMake arguments come from
# TARNWICK_WINDOWS_CMAKE_ARGS (e.g. "-DTARNWICK_VERSION=2.5"); the version
# and the update endpoints are those defaults plus these arguments on every
# call, never what an earlier call left in the build folder.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)

qt=$(bash "$root/scripts/build-qt-windows.sh" | tail -n 1)
if [ ! -f "$qt/.complete" ]; then
    echo "build-windows: no finished Qt for Windows at '$qt'" >&2
    exit 1
fi

sodium=$(bash "$root/scripts/build-libsodium-windows.sh" | tail -n 1)
if [ ! -f "$sodium/.complete" ]; then
    echo "build-windows: no finished libsodium for Windows at '$sodium'" >&2
    exit 1
fi

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# shellcheck disable=SC2206
extra=(${TARNWICK_WINDOWS_CMAKE_ARGS:-})

cmake -S "$root" -B "$build" "${generator[@]}" "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DTARNWICK_QT_WINDOWS_PREFIX="$qt" \
    -DTARNWICK_SODIUM_WINDOWS_PREFIX="$sodium" \
    -DTARNWICK_SHARED_RUNTIME=ON \
    -DBUILD_TESTING=OFF \
    -U TARNWICK_VERSION -U 'TARNWICK_UPDATE_*' \
    "${extra[@]}" >/dev/null
# At a lower priority: the test command runs tests beside this build, and
# they wait on windows while it only waits on the processor.
nice -n 10 cmake --build "$build" --parallel "${TARNWICK_JOBS:-$(nproc)}"
# Windows reads the manifest before the program runs; a build without it
# would start DPI-unaware, scaled as a bitmap by the system.
python3 "$root/scripts/check-windows-manifest.py" "$build/tarnwick.exe" >/dev/null

rm -rf "$build/deploy"
cmake --install "$build" --prefix "$build/deploy" --strip >/dev/null
(cd "$build" && cpack --config CPackConfig.cmake >/dev/null)

version=$(sed -n 's/^TARNWICK_VERSION:STRING=//p' "$build/CMakeCache.txt")
zip=$build/tarnwick-$version-windows-x64.zip
[ -f "$zip" ] || { echo "build-windows: $zip was not made" >&2; exit 1; }
setup=$build/tarnwick-$version-setup.exe
bash "$root/scripts/build-installer.sh" "$build/deploy" "$version" "$setup" >/dev/null
echo "build-windows: $build/deploy"
echo "$zip"
echo "$setup"
