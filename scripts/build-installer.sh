#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows installer from the deployed program folder with NSIS
# (Debian's makensis):
#
#   scripts/build-installer.sh DEPLOY_DIR VERSION OUTPUT_EXE
#
# DEPLOY_DIR   everything the program needs on a clean Windows, tarnwick.exe
#              at its top (scripts/build-windows.sh makes it)
# VERSION      major.minor, the same value the program was built with
#              (CMake's TARNWICK_VERSION), e.g. 2.4
# OUTPUT_EXE   the installer to write, normally tarnwick-<VERSION>-setup.exe
#
# TARNWICK_INSTALLER_SIGN=1 signs the uninstaller with Authenticode as NSIS
# writes it (scripts/sign-authenticode.sh, with its certificate variables).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -ne 3 ]; then
    echo "usage: $0 DEPLOY_DIR VERSION OUTPUT_EXE" >&2
    exit 2
fi
deploy=$(cd "$1" && pwd)
version=$2
output=$3

[[ "$version" =~ ^[0-9]+\.[0-9]+$ ]] || { echo "build-installer: VERSION must look like 2.4" >&2; exit 2; }
[ -f "$deploy/tarnwick.exe" ] || { echo "build-installer: no tarnwick.exe in $deploy" >&2; exit 1; }
command -v makensis >/dev/null 2>&1 || {
    echo "build-installer: makensis missing (Debian package nsis)" >&2
    exit 1
}

mkdir -p "$(dirname "$output")"
output=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The list of installed files, relative and with backslashes: the next
# installation and the uninstaller remove exactly these. Names NSIS would
# read as variables, wildcards (* ? and the < > " that Windows also matches
# as such), | and control characters, ~ (a short name could stand for
# another file), drives, ".." and the installer's own files.lst,
# uninstall.exe, tarnwick-installation.txt and replaced\ are refused: the
# installer and the uninstaller skip such lines or take those names for
# their own, so the files would never be removed as listed.
list=$work/files.lst
if [ -n "$(find "$deploy" -name $'*\n*' -print -quit)" ]; then
    echo "build-installer: a file name in $deploy holds a line break" >&2
    exit 1
fi
(cd "$deploy" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$work/files.unix"
refused='[$"`\\:*?<>|~[:cntrl:]]\|\.\.\|^files\.lst$\|^uninstall\.exe$\|^tarnwick-installation\.txt$\|^replaced/'
if grep -q "$refused" "$work/files.unix"; then
    echo "build-installer: these file names cannot be installed (\$ \" \` \\ : * ? < > | ~, control characters," \
        "\"..\", or the installer's own files.lst, uninstall.exe, tarnwick-installation.txt, replaced/):" >&2
    grep "$refused" "$work/files.unix" >&2
    exit 1
fi
sed 's|/|\\|g; s|$|\r|' "$work/files.unix" >"$list"
# The setup program stores the list's file time: a release (which sets
# SOURCE_DATE_EPOCH) gives it the commit's, as it does the program's files.
[ -z "${SOURCE_DATE_EPOCH:-}" ] || touch -d "@$SOURCE_DATE_EPOCH" "$list"
size_kb=$(du -sk "$deploy" | cut -f1)

signing=()
[ -z "${TARNWICK_INSTALLER_SIGN:-}" ] || signing=(-DSIGN_UNINSTALLER="$root/scripts/sign-authenticode.sh")
makensis -V2 -NOCD "${signing[@]}" \
    -DVERSION="$version" -DVERSION_QUAD="$version.0.0" \
    -DDEPLOY_DIR="$deploy" -DFILE_LIST="$list" -DSIZE_KB="$size_kb" \
    -DOUTFILE="$output" -DSOURCE_ROOT="$root" \
    "$root/installer/tarnwick.nsi"
echo "$output"
