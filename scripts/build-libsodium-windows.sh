#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds libsodium for 64-bit Windows as a static library from Debian's own
# source package with Debian's mingw-w64 toolchain, into a cache folder
# outside the clone (beside Qt for Windows), and prints that folder's path
# on the last line. The update check verifies the manifest's signature with
# it; linked statically, the program ships no extra DLL.
#
#   scripts/build-libsodium-windows.sh
#
# TARNWICK_QT_WINDOWS_CACHE   cache root (default /var/cache/tarnwick)
#
# A build of the same version and options already in the cache is reused.
# Needs root the first time (packages, the deb-src entry). About a minute on
# two cores.
set -euo pipefail

cache=${TARNWICK_QT_WINDOWS_CACHE:-/var/cache/tarnwick}
version=1.0.18
# --enable-minimal keeps the signatures and BLAKE2b the update check uses
# and drops what it does not; no assembly, so the library is built from the
# same C on every machine.
options=(--host=x86_64-w64-mingw32 --enable-static --disable-shared --enable-minimal --disable-asm
         --disable-ssp --with-pic)
stamp=$(printf '%s\n' "$version" "${options[@]}" posix-threads | sha256sum | cut -c1-12)
prefix=$cache/libsodium-$version-windows-x64-$stamp

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Two builds at once wait for each other (see scripts/build-qt-windows.sh).
mkdir -p "$cache"
exec 9>"$cache/.build-libsodium-$stamp.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Debian's source has no generated configure script: autoreconf makes it.
. "$(dirname "$0")/debian-sources.sh"
install_for_source_build build-libsodium-windows dpkg-dev make autoconf automake libtool \
    gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64

work=$cache/work-libsodium-$stamp
rm -rf "$work"
mkdir -p "$work"
cd "$work"
echo "build-libsodium-windows: fetching Debian's libsodium source" >&2
apt-get source -qq libsodium >/dev/null 2>&1 || apt-get source libsodium >&2
src=$(find "$work" -maxdepth 1 -type d -name "libsodium-$version" | head -n1)
[ -n "$src" ] && [ -f "$src/configure.ac" ] || {
    echo "build-libsodium-windows: expected libsodium $version source in $work" >&2
    exit 1
}

(cd "$src" && autoreconf -fi) >"$work/autoreconf.log" 2>&1 || { tail -n 40 "$work/autoreconf.log" >&2; exit 1; }

mkdir -p "$work/build"
cd "$work/build"
echo "build-libsodium-windows: configuring and building" >&2
CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar RANLIB=x86_64-w64-mingw32-ranlib CFLAGS="-O2" \
    "$src/configure" --prefix="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log" >&2; exit 1; }
# At a lower priority, as the test command runs tests beside it.
nice -n 10 make -j"${TARNWICK_JOBS:-$(nproc)}" >"$work/build.log" 2>&1 || { grep -m20 -B2 -A8 'error' "$work/build.log" >&2; exit 1; }
make install >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
touch "$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "$prefix"
