#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a cross-built Windows program under Wine; CMake and ctest call this
# as the emulator. scripts/test-win32.sh sets TARNWICK_WINEPREFIX to a prefix
# inside the build folder; without it the prefix goes to ${TMPDIR:-/tmp}.
set -e
WINEPREFIX=${TARNWICK_WINEPREFIX:-${WINEPREFIX:-${TMPDIR:-/tmp}/tarnwick-wineprefix-$(id -u)}}
WINEDEBUG=${TARNWICK_WINEDEBUG:--all,err+module}
# No Mono and no Gecko: nothing here needs them, and their installers would
# otherwise be offered on every new prefix.
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

if command -v wine64 >/dev/null 2>&1; then
    exec wine64 "$@"
elif [ -x /usr/lib/wine/wine64 ]; then
    exec /usr/lib/wine/wine64 "$@"
else
    exec wine "$@"
fi
