#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks every shell script of the tree with shellcheck (warnings and
# errors; sourced files followed, see .shellcheckrc) and runs the tests of
# the helpers the test scripts share (tests/shell/*.bats).
#
#   scripts/check-shell.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# Tracked files named *.sh, and those whose first line starts sh or bash.
scripts=()
while IFS= read -r file; do
    case $file in
        *.sh) scripts+=("$file") ;;
        *) head -n 1 "$file" 2>/dev/null | grep -qE '^#!.*[/ ](ba)?sh( |$)' && scripts+=("$file") ;;
    esac
done < <(git ls-files)
echo "shellcheck: ${#scripts[@]} files"
shellcheck -x -S warning "${scripts[@]}" tests/shell/*.bats

bats tests/shell
