#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt 5.15 for 64-bit Windows (shared DLLs) from Debian's own qtbase
# source package with Debian's mingw-w64 toolchain, into a cache folder
# outside the clone, and prints that folder's path on the last line.
#
#   scripts/build-qt-windows.sh
#
# TARNWICK_QT_WINDOWS_CACHE   cache root (default /var/cache/tarnwick)
#
# A build of the same version and options already in the cache is reused.
# Nothing is downloaded but Debian's source package: TLS is Windows' own
# Schannel, and zlib, pcre2, libpng, harfbuzz and freetype are Qt's bundled
# copies. Needs root the first time (packages, the deb-src entry).
set -euo pipefail


cache=${TARNWICK_QT_WINDOWS_CACHE:-/var/cache/tarnwick}
version=5.15.8
# Only what the program links and ships (Core, Gui, Widgets, Network, the
# windows platform, Vista style, ico and bearer plugins) is built: no Xml or
# PrintSupport module, no FreeType (the windows platform draws with
# DirectWrite and GDI; only the offscreen plugin needs it), no Direct2D
# platform, no JPEG or GIF reader, no TUIO touch input, no Vulkan headers.
# This saves a fair share of the build, which a fresh machine pays once.
options=(-xplatform win32-g++ -shared -release -no-opengl -schannel -no-openssl -no-dbus -no-icu
         -no-feature-tabletevent -no-feature-sql -no-feature-testlib
         -no-feature-concurrent -no-feature-xml -no-feature-printer -no-freetype -no-direct2d
         -no-libjpeg -no-gif -no-feature-tuiotouch -no-vulkan
         -nomake examples -nomake tests -opensource -confirm-license)
# The options and this script's toolchain choices name the build, so a
# change to either builds anew instead of reusing a stale folder.
stamp=$(printf '%s\n' "$version" "${options[@]}" posix-threads | sha256sum | cut -c1-12)
prefix=$cache/qt-$version-windows-x64-$stamp

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Two builds at once (two work trees, or a test started while another
# builds) would share one work folder and prefix: the second waits for the
# first and then finds its result.
mkdir -p "$cache"
exec 9>"$cache/.build-$stamp.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

. "$(dirname "$0")/debian-sources.sh"
install_for_source_build build-qt-windows dpkg-dev make perl python3 g++ \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64

work=$cache/work-$stamp
rm -rf "$work"
mkdir -p "$work" "$cache"
cd "$work"
echo "build-qt-windows: fetching Debian's qtbase source" >&2
apt-get source -qq qtbase-opensource-src >/dev/null
src=$(find "$work" -maxdepth 1 -type d -name 'qtbase-opensource-src-*' | head -n1)
[ -n "$src" ] && grep -q "^MODULE_VERSION = $version" "$src/.qmake.conf" 2>/dev/null || {
    echo "build-qt-windows: expected Qt $version source in $work" >&2
    exit 1
}

# Debian's mingw-w64 import libraries are lower-case.
sed -i 's/-lSecur32/-lsecur32/; s/-lCrypt32/-lcrypt32/' "$src/src/network/ssl/ssl.pri"

# The posix-thread compilers under the plain names Qt's mkspec calls.
tools=$work/toolchain
mkdir -p "$tools"
for t in gcc g++; do ln -sf "$(command -v x86_64-w64-mingw32-$t-posix)" "$tools/x86_64-w64-mingw32-$t"; done
for t in ar ranlib objcopy strip windres nm; do
    ln -sf "$(command -v x86_64-w64-mingw32-$t)" "$tools/x86_64-w64-mingw32-$t"
done

mkdir -p "$work/build"
cd "$work/build"
echo "build-qt-windows: configuring" >&2
"$src/configure" -prefix "$prefix" -device-option CROSS_COMPILE="$tools/x86_64-w64-mingw32-" \
    "${options[@]}" >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
echo "build-qt-windows: building (about a quarter of an hour on two cores)" >&2
# At a lower priority, as the test command runs tests beside it.
nice -n 10 make -j"${TARNWICK_JOBS:-$(nproc)}" >"$work/build.log" 2>&1 || { grep -m20 -B2 -A8 'error' "$work/build.log" >&2; exit 1; }
make install >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
touch "$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "$prefix"
