#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds installers of a small stand-in program (tests/installer/standin.c)
# and installs, updates and uninstalls them under Wine in a fresh prefix,
# checking the files and the registry after each step:
#   - a fresh silent installation: files, Start-menu entry, Run value,
#     uninstall registration, the program started once;
#   - an update while the old version runs: the new version installed and
#     running alone, a file the new version no longer has removed, nothing
#     moved aside left behind, the user's settings untouched;
#   - an update while a copy runs that does not quit: the installation still
#     succeeds, and the files it held go with the next installation;
#   - uninstalling while the program runs: everything gone but the settings
#     folder; and with /removesettings, the settings folder too.
#
#   scripts/test-installer.sh [WORK_DIR]    (default: build-installer-test)
#
# The stand-in keeps the real program's rules that matter here (instance
# markers, DLLs held while running), so this runs in a minute without Qt
# for Windows; scripts/test-update-cycle.sh does the real program.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=${1:-$root/build-installer-test}
mkdir -p "$work"
work=$(cd "$work" && pwd)
# shellcheck source=tests/installer/wine-session.sh
source "$root/tests/installer/wine-session.sh"

started=$SECONDS
echo "-- building the stand-in and its installers"
rm -rf "$work/deploy-2.4" "$work/deploy-2.5"
build_helpers
build_standin 2.4 "$work/deploy-2.4" only-in-2.4.txt
build_standin 2.5 "$work/deploy-2.5" imageformats/only-in-2.5.txt
bash "$root/scripts/build-installer.sh" "$work/deploy-2.4" 2.4 "$work/tarnwick-2.4-setup.exe" >/dev/null
bash "$root/scripts/build-installer.sh" "$work/deploy-2.5" 2.5 "$work/tarnwick-2.5-setup.exe" >/dev/null

echo "-- a fresh Wine prefix on :$display"
session_start
standin_log="$local_appdata/tarnwick-standin.log"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick'

# The user's settings before anything is installed; they must survive every
# installation, update and plain uninstallation byte for byte.
mkdir -p "$settings_dir"
: >"$settings_dir/EnableSilentUpdates"
printf 'de' >"$settings_dir/Language"
settings_snapshot() { (cd "$settings_dir" && find . -type f ! -name 'TarnwickRunning*' -exec sha256sum {} + | sort); }
settings_before=$(settings_snapshot)

install() {  # installer flag...
    local setup=$1
    shift
    timeout 180 "$root/scripts/wine-emulator.sh" "$setup" "$@"
}
deployed_files_installed() {  # deploy_dir
    local f
    while IFS= read -r f; do
        cmp -s "$1/$f" "$install_dir/$f" || { echo "  differs or missing: $f"; return 1; }
    done < <(cd "$1" && find . -type f | sed 's|^\./||')
}
installed_version() { wintool version "$win_install_dir\\tarnwick.exe" | tr -d '\r'; }
one_copy_of() {  # version: exactly one copy runs, from the installation folder, and it is that version
    local copies
    copies=$(running_copies)
    [ "$(printf '%s\n' "$copies" | grep -c .)" -eq 1 ] || return 1
    printf '%s\n' "$copies" | grep -qiF "$win_install_dir\\tarnwick.exe" || return 1
    local pid=${copies%% *}
    grep -q "^start $1 $pid " "$standin_log"
}
expected_size_kb() { printf '0x%x' "$(du -sk "$1" | cut -f1)"; }
settings_untouched() { [ "$(settings_snapshot)" = "$settings_before" ]; }
no_value() { [ -z "$(reg_value "$1" "$2")" ]; }
unregistered() { ! reg_key_exists "$uninstall_key"; }
moved_aside() { compgen -G "$install_dir/replaced/*/*-$1" >/dev/null; }
new_copy_besides_stubborn() { grep -q '^start 2.4 ' "$standin_log" && [ "$(count_copies)" -ge 2 ]; }
stubborn_gone() { ! running_copies | grep -q "^$stubborn_pid "; }

echo "-- fresh installation, /verysilent"
check "the installer ends with 0" install "$work/tarnwick-2.4-setup.exe" /verysilent
check "every deployed file is installed" deployed_files_installed "$work/deploy-2.4"
check "the uninstaller and the file list are installed" \
    test -f "$install_dir/uninstall.exe" -a -f "$install_dir/files.lst"
check "the Start-menu entry exists" test -f "$start_menu_entry"
check "the Run value starts the installed program" \
    test "$(reg_value "$run_key" Tarnwick)" = "\"$win_install_dir\\tarnwick.exe\""
check "registered as Tarnwick" test "$(reg_value "$uninstall_key" DisplayName)" = "Tarnwick"
check "registered with version 2.4" test "$(reg_value "$uninstall_key" DisplayVersion)" = "2.4"
check "registered with its publisher" test "$(reg_value "$uninstall_key" Publisher)" = "Tarnwick contributors"
check "registered with the program's icon" \
    test "$(reg_value "$uninstall_key" DisplayIcon)" = "$win_install_dir\\tarnwick.exe,0"
check "registered with the deployed size" \
    test "$(reg_value "$uninstall_key" EstimatedSize)" = "$(expected_size_kb "$work/deploy-2.4")"
check "registered with its uninstaller" \
    test "$(reg_value "$uninstall_key" UninstallString)" = "\"$win_install_dir\\uninstall.exe\""
check "the installed program has version 2.4" test "$(installed_version)" = "2.4.0.0"
check "the installed program was started, once" wait_for 20 one_copy_of 2.4
check "the settings are untouched" settings_untouched

echo "-- update to 2.5 with /silent while 2.4 runs"
old_pid=$(running_copies | cut -d' ' -f1)
# Started the way the program's update check starts it: the flag in quotes.
check "the installer ends with 0" timeout 180 "$root/scripts/wine-emulator.sh" "$work/tools/wintool.exe" \
    run-quoted "$(wine_run winepath -w "$work/tarnwick-2.5-setup.exe" | tr -d '\r')" /silent
check "the installed program has version 2.5" test "$(installed_version)" = "2.5.0.0"
check "every deployed file of 2.5 is installed" deployed_files_installed "$work/deploy-2.5"
check "a file 2.5 no longer has is removed" gone "$install_dir/only-in-2.4.txt"
check "registered with version 2.5" test "$(reg_value "$uninstall_key" DisplayVersion)" = "2.5"
check "the new copy runs alone" wait_for 20 one_copy_of 2.5
check "the old copy ended" grep -q "^end 2.4 $old_pid " "$standin_log"
check "nothing moved aside is left" gone "$install_dir/replaced"
check "the settings are untouched" settings_untouched

echo "-- update while a copy runs that does not quit"
wine_run "$install_dir/tarnwick.exe" --ignore-markers &
wait_for 20 grep -q '^stubborn 2.5 ' "$standin_log"
stubborn_pid=$(grep '^stubborn 2.5 ' "$standin_log" | tail -n1 | cut -d' ' -f3)
check "the installer ends with 0" install "$work/tarnwick-2.4-setup.exe" /verysilent
check "the installed program has version 2.4" test "$(installed_version)" = "2.4.0.0"
check "the held files were moved aside, not left in place" moved_aside tarnwick.exe
check "the installed 2.4 runs besides the stubborn copy" wait_for 20 new_copy_besides_stubborn
wine_run taskkill /f /pid "$stubborn_pid" >/dev/null 2>&1 || true
check "the stubborn copy is gone" wait_for 20 stubborn_gone
check "the next installation ends with 0" install "$work/tarnwick-2.5-setup.exe" /verysilent
check "the files it held are gone now" gone "$install_dir/replaced"
check "one copy of 2.5 runs" wait_for 20 one_copy_of 2.5

echo "-- uninstallation while the program runs"
check "the uninstaller ends with 0" wine_run "$install_dir/uninstall.exe" /S
# The uninstaller works from a copy of itself in the temporary folder, so
# the call above returns at once.
check "the uninstall registration is removed" wait_for 60 unregistered
check "the installation folder is removed" wait_for 30 gone "$install_dir"
check "the Start-menu entry is removed" gone "$start_menu_entry"
check "the Run value is removed" no_value "$run_key" Tarnwick
check "no copy runs" test "$(count_copies)" -eq 0
check "the settings folder stays, untouched" settings_untouched

echo "-- installation with /S, uninstallation with /removesettings"
check "the installer ends with 0" install "$work/tarnwick-2.5-setup.exe" /S
check "the installed program was started, once" wait_for 20 one_copy_of 2.5
check "the uninstaller ends with 0" wine_run "$install_dir/uninstall.exe" /S /removesettings
check "the installation folder is removed" wait_for 60 gone "$install_dir"
check "the settings folder is removed" wait_for 30 gone "$settings_dir"
check "the uninstall registration is removed" unregistered

echo "-- installer size: $(stat -c %s "$work/tarnwick-2.5-setup.exe") bytes (stand-in), $((SECONDS - started)) s"
if [ "$failures" -ne 0 ]; then
    echo "test-installer: $failures check(s) failed" >&2
    exit 1
fi
echo "test-installer: all checks passed"
