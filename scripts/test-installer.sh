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
#   - an update that cannot replace a file (held open without delete sharing)
#     or cannot write one: it ends with an error and a line in the log beside
#     the setup, and leaves the previous version as it was and working;
#   - folders that only the previous version's files used are removed, not
#     ones that hold a file of the user's;
#   - uninstalling while the program runs: everything gone but the settings
#     folder; and with /removesettings, the settings folder too;
#   - the switch of Windows' own taskbar clock that the program kept from
#     before it changed it: put back (or removed again) by the uninstaller,
#     with the taskbars' notice, and only where the program left it a value;
#   - one setup at a time: one waits while another runs, and two started
#     together leave one complete installation;
#   - file lists with wildcard lines, and a folder named replaced that is not
#     the installer's: the user's files stay;
#   - a folder that holds no installation of ours (another program's
#     files.lst, uninstall.exe, a journal-like replaced folder, a file of the
#     program's name): the silent setup refuses it and changes nothing there,
#     the wizard asks and then writes nothing that would replace a file;
#     an empty folder, and our own installations known by their marker or by
#     the registration alone (as the previous setup left them), are installed
#     into and updated.
#
#   scripts/test-installer.sh [WORK_DIR]    (default: build-installer-test)
#
# The stand-in keeps the real program's rules that matter here (instance
# markers, DLLs held while running), so this runs in a few minutes without Qt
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
rm -rf "$work/deploy-2.4" "$work/deploy-2.5" "$work/deploy-2.4-bulky"
build_helpers
build_standin 2.4 "$work/deploy-2.4" only-in-2.4.txt
build_standin 2.5 "$work/deploy-2.5" imageformats/only-in-2.5.txt styles/only-in-2.5.txt
bash "$root/scripts/build-installer.sh" "$work/deploy-2.4" 2.4 "$work/tarnwick-2.4-setup.exe" >/dev/null
bash "$root/scripts/build-installer.sh" "$work/deploy-2.5" 2.5 "$work/tarnwick-2.5-setup.exe" >/dev/null
# 2.4 with a file as big as the real program's Qt libraries, so that two
# setups started together overlap while they unpack.
cp -r "$work/deploy-2.4" "$work/deploy-2.4-bulky"
head -c 40000000 /dev/zero >"$work/deploy-2.4-bulky/bulk.bin"
bash "$root/scripts/build-installer.sh" "$work/deploy-2.4-bulky" 2.4 "$work/tarnwick-2.4-bulky-setup.exe" >/dev/null

session_start
echo "-- a fresh Wine prefix on :$display"
standin_log="$local_appdata/tarnwick-standin.log"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick'

# The user's settings before anything is installed; they must survive every
# installation, update and plain uninstallation byte for byte.
mkdir -p "$settings_dir"
: >"$settings_dir/EnableSilentUpdates"
printf 'de' >"$settings_dir/Language"
settings_before=$(settings_snapshot)

install() {  # installer flag...
    local setup=$1
    shift
    timeout 180 "$root/scripts/wine-emulator.sh" "$setup" "$@"
}
deployed_files_installed() {  # deploy_dir [installation folder]
    local f dir=${2:-$install_dir}
    while IFS= read -r f; do
        cmp -s "$1/$f" "$dir/$f" || { echo "  differs or missing: $f"; return 1; }
    done < <(cd "$1" && find . -type f | sed 's|^\./||')
}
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
moved_aside() { compgen -G "$install_dir/replaced/*/$1" >/dev/null; }
new_copy_besides_stubborn() { grep -q '^start 2.4 ' "$standin_log" && [ "$(count_copies)" -ge 2 ]; }
stubborn_gone() { ! running_copies | grep -q "^$stubborn_pid "; }
exit_code() {  # command... -> prints its exit code
    local code=0
    "$@" >/dev/null 2>&1 || code=$?
    echo "$code"
}
win_path() { wine_run winepath -w "$1" | tr -d '\r'; }
copy_runs() { running_copies | grep -q "^$1 "; }
no_missing_dll() { ! grep -q '^missing-dll ' "$standin_log"; }

# `wintool hold FILE` or `wintool hold-mutex NAME` in the background, until
# hold_end.
hold_start() {  # hold|hold-mutex what
    : >"$work/release"
    : >"$work/hold.out"
    wintool "$1" "$2" "$(win_path "$work/release")" >"$work/hold.out" 2>&1 &
    hold_pid=$!
    wait_for 20 grep -q holding "$work/hold.out"
}
hold_end() {
    rm -f "$work/release"
    wait "$hold_pid" || true
}

echo "-- fresh installation, /verysilent"
check "the installer ends with 0" install "$work/tarnwick-2.4-setup.exe" /verysilent
check "every deployed file is installed" deployed_files_installed "$work/deploy-2.4"
check "the uninstaller and the file list are installed" \
    test -f "$install_dir/uninstall.exe" -a -f "$install_dir/files.lst"
check "the Start-menu entry exists" test -f "$start_menu_entry"
# A shortcut keeps its arguments as UTF-16 text.
check "the Start-menu entry \"Tarnwick Settings\" starts the program with --settings" \
    sh -c 'strings -el "$1" | grep -qx -- --settings' sh "$settings_menu_entry"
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

echo "-- updates that cannot be done leave the previous version as it was"
# The ways an update can fail half-way: a file of the previous version that
# another program holds open without delete sharing (virus scanners, backup
# and indexing tools) cannot be moved aside; a folder of the user's where a
# new file goes cannot be written over.
setup_log="$work/tarnwick-2.5-setup.log"
snapshot_2_4=$(install_snapshot)
running_pid=$(running_copies | cut -d' ' -f1)
obstacle="$install_dir/styles/only-in-2.5.txt"
for case in "held tarnwick.exe" "blocked new file"; do
    case $case in
        held*) hold_start hold "$win_install_dir\\tarnwick.exe" ;;
        blocked*) mkdir -p "$obstacle" ;;
    esac
    rm -f "$setup_log"
    check "$case: the installer ends with 2" same "$(exit_code install "$work/tarnwick-2.5-setup.exe" /verysilent)" 2
    check "$case: every file of 2.4 is in place, as it was, and nothing else" same "$(install_snapshot)" "$snapshot_2_4"
    check "$case: the running copy goes on" copy_runs "$running_pid"
    check "$case: the log beside the setup says why" grep -q "Tarnwick 2.5 setup: .*previous version was left as it was" "$setup_log"
    case $case in
        held*)
            check "$case: the log names the held file" grep -qF 'Tarnwick\tarnwick.exe is held open' "$setup_log"
            hold_end
            ;;
        blocked*) rmdir "$obstacle" "$install_dir/styles" ;;
    esac
done
check "registered with version 2.4 still" test "$(reg_value "$uninstall_key" DisplayVersion)" = "2.4"
wine_run "$install_dir/tarnwick.exe" &
restarted() { one_copy_of 2.4 && ! copy_runs "$running_pid"; }
check "the installed 2.4 still starts, with every DLL" wait_for 20 restarted
check "no DLL was missing" no_missing_dll

echo "-- the same update without the lock: to 2.5 with /silent while 2.4 runs"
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

echo "-- update while a copy runs that does not quit, back to 2.4"
wine_run "$install_dir/tarnwick.exe" --ignore-markers &
wait_for 20 grep -q '^stubborn 2.5 ' "$standin_log"
stubborn_pid=$(grep '^stubborn 2.5 ' "$standin_log" | tail -n1 | cut -d' ' -f3)
# A file of the user's in one of 2.5's folders keeps that folder.
echo "mine" >"$install_dir/styles/my-style.txt"
check "the installer ends with 0" install "$work/tarnwick-2.4-setup.exe" /verysilent
check "the installed program has version 2.4" test "$(installed_version)" = "2.4.0.0"
check "a folder only 2.5's files used is removed" gone "$install_dir/imageformats"
check "a folder with a file of the user's stays, with the file" same "$(cat "$install_dir/styles/my-style.txt")" mine
check "and the 2.5 file in it is gone" gone "$install_dir/styles/only-in-2.5.txt"
rm "$install_dir/styles/my-style.txt"
rmdir "$install_dir/styles"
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
check "the Start-menu entry \"Tarnwick Settings\" is removed" gone "$settings_menu_entry"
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

echo "-- the uninstaller puts back the switch of Windows' own taskbar clock"
clock_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced'
clock_value=ShowSystrayDateTimeValueName
switch_before=$settings_dir/SystemClockSwitchBefore
tray_watch_start() {
    : >"$work/tray-release"
    : >"$work/tray-watch.out"
    wintool watch-tray-settings "$(win_path "$work/tray-release")" >"$work/tray-watch.out" 2>&1 &
    tray_watch_pid=$!
    wait_for 20 grep -q watching "$work/tray-watch.out"
}
tray_watch_end() {
    rm -f "$work/tray-release"
    wait "$tray_watch_pid" || true
}
broadcasts() { grep '^TraySettings' "$work/tray-watch.out" | tr -d '\r' | tr '\n' ' ' || true; }
# What the program kept ("-": no file), the switch as the program left it,
# the uninstaller's arguments; then the switch expected afterwards ("" when
# absent) and the broadcasts seen, each with the switch as stored then.
clock_case() {  # kept switch-now "arguments" expected-switch expected-broadcasts
    check "$1/$2: 2.5 installs" install "$work/tarnwick-2.5-setup.exe" /verysilent
    mkdir -p "$settings_dir"
    [ "$1" = - ] || printf '%s' "$1" >"$switch_before"
    wine_run reg add "$clock_key" /v "$clock_value" /t REG_DWORD /d "$2" /f >/dev/null 2>&1
    check "$1/$2: a listener for the taskbars' notice" tray_watch_start
    # shellcheck disable=SC2086
    check "$1/$2: the uninstaller ends with 0" wine_run "$install_dir/uninstall.exe" /S $3
    check "$1/$2: the uninstall registration is removed" wait_for 60 unregistered
    check "$1/$2: the switch is '$4' afterwards" same "$(reg_value "$clock_key" "$clock_value")" "$4"
    check "$1/$2: the taskbars were told '$5'" same "$(broadcasts)" "$5"
    tray_watch_end
}
clock_case none 0 "" "" "TraySettings none "
check "none/0: the kept value is used up" gone "$switch_before"
clock_case 1 0 /removesettings "0x1" "TraySettings 1 "
check "1/0: the settings folder is removed" wait_for 30 gone "$settings_dir"
clock_case - 0 "" "0x0" ""
# Not a value the program writes: left as it is, the registry too.
clock_case "on" 0 "" "0x0" ""
check "on/0: the file stays" same "$(cat "$switch_before")" on
rm -f "$switch_before"
wine_run reg delete "$clock_key" /v "$clock_value" /f >/dev/null 2>&1

echo "-- one setup at a time"
check "2.4 installs" install "$work/tarnwick-2.4-setup.exe" /verysilent
snapshot_2_4=$(install_snapshot)
# As if another setup were running: the mutex that every setup holds.
hold_start hold-mutex 'Local\TarnwickSetup'
install "$work/tarnwick-2.5-setup.exe" /verysilent &
waiting_setup=$!
setup_runs() { wintool processes tarnwick-2.5-setup.exe | grep -q .; }
check "a setup started meanwhile runs" wait_for 30 setup_runs
# Waiting is nothing happening: the setup must neither end nor touch the
# installation for a while, and these 3 s are that while.
sleep 3
check "a setup started meanwhile waits" kill -0 "$waiting_setup"
check "and has not touched the installation" same "$(install_snapshot)" "$snapshot_2_4"
hold_end
check "once the other has ended, it ends with 0" wait "$waiting_setup"
check "and 2.5 is installed" deployed_files_installed "$work/deploy-2.5"
check "one copy of 2.5 runs" wait_for 20 one_copy_of 2.5
# Two overlapping update checks can start two setups at once; without the
# guard one moves aside or deletes what the other has just unpacked, and the
# copy the other starts misses its DLLs.
# The overlap is a race: three rounds.
for round in 1 2 3; do
    install "$work/tarnwick-2.4-bulky-setup.exe" /verysilent &
    first_setup=$!
    install "$work/tarnwick-2.4-bulky-setup.exe" /verysilent &
    second_setup=$!
    check "round $round: of two setups started together, the first ends with 0" wait "$first_setup"
    check "round $round: the second ends with 0" wait "$second_setup"
    check "round $round: every deployed file of 2.4 is installed" deployed_files_installed "$work/deploy-2.4-bulky"
done
check "nothing of 2.5 is left" gone "$install_dir/imageformats"
check "one copy of 2.4 runs" wait_for 20 one_copy_of 2.4
check "no copy missed a DLL" no_missing_dll
check "nothing moved aside is left" gone "$install_dir/replaced"

echo "-- wildcards in the file list and a replaced folder of the user's"
# A file list that is damaged or was tampered with: lines that are patterns,
# or that point outside the installation folder; and the user's own files
# beside the installation, one in a folder named replaced.
echo "notes" >"$install_dir/my-notes.txt"
echo "outside" >"$local_appdata/Programs/outside-notes.txt"
mkdir -p "$install_dir/replaced"
echo "kept" >"$install_dir/replaced/keep.txt"
bad_lines=('*' 'my-notes.tx?' '*.txt' '..\outside-notes.txt' "$win_install_dir\\..\\outside-notes.txt" 'replaced\*')
add_bad_lines() { printf '%s\r\n' "${bad_lines[@]}" >>"$install_dir/files.lst"; }
user_files_stay() {
    same "$(cat "$install_dir/my-notes.txt")" notes && same "$(cat "$install_dir/replaced/keep.txt")" kept &&
        same "$(cat "$local_appdata/Programs/outside-notes.txt")" outside
}
installed_files_gone() {  # deploy_dir
    local f
    while IFS= read -r f; do gone "$install_dir/$f" || return 1; done < <(cd "$1" && find . -type f)
    gone "$install_dir/uninstall.exe" && gone "$install_dir/files.lst"
}
uninstall_and_check() {  # what deploy_dir
    check "$1: the uninstaller ends with 0" wine_run "$install_dir/uninstall.exe" /S
    check "$1: the uninstall registration is removed" wait_for 60 unregistered
    check "$1: the installed files are removed" wait_for 30 installed_files_gone "$2"
    check "$1: the user's files stay" user_files_stay
}
add_bad_lines
uninstall_and_check "uninstalling with wildcard lines" "$work/deploy-2.4"
# What is left is the user's alone: no installation of ours any more.
check "installing into the folder the user's files kept is refused" \
    same "$(exit_code install "$work/tarnwick-2.4-setup.exe" /verysilent)" 2
check "the user's files stay" user_files_stay
# The same files in an installation of ours, where an update finds them.
kept=$work/kept-user-files
rm -rf "$kept"
mkdir -p "$kept"
mv "$install_dir/my-notes.txt" "$install_dir/replaced" "$kept/"
check "installing into the emptied folder ends with 0" install "$work/tarnwick-2.4-setup.exe" /verysilent
mv "$kept/my-notes.txt" "$kept/replaced" "$install_dir/"
check "the user's files stay" user_files_stay
add_bad_lines
check "an update over a list with wildcard lines ends with 0" install "$work/tarnwick-2.5-setup.exe" /verysilent
check "the user's files stay" user_files_stay
check "every deployed file of 2.5 is installed" deployed_files_installed "$work/deploy-2.5"
check "the uninstaller and the file list are installed" \
    test -f "$install_dir/uninstall.exe" -a -f "$install_dir/files.lst"
uninstall_and_check "uninstalling" "$work/deploy-2.5"
rm -rf "$install_dir" "$local_appdata/Programs/outside-notes.txt"

echo "-- folders that hold no installation of ours are left alone"
# A folder chosen for the installation that the user or another program
# filled. Its files.lst, uninstall.exe and replaced\ look like ours but are
# not, so nothing in it may be moved aside or removed: the silent setup
# refuses it, says why in its log and changes nothing.
foreign=$user_dir/Tools
fill_foreign_folder() {  # case
    rm -rf "$foreign"
    mkdir -p "$foreign"
    case $1 in
        "another program's file list")
            echo notes >"$foreign/notes.txt"
            mkdir "$foreign/data"
            echo rows >"$foreign/data/db.sqlite"
            echo unrelated >"$foreign/unrelated.txt"
            echo "another program's uninstaller" >"$foreign/uninstall.exe"
            printf 'notes.txt\r\ndata\\db.sqlite\r\n' >"$foreign/files.lst"
            ;;
        "a replaced folder with a journal like the setup's")
            mkdir -p "$foreign/replaced/123"
            echo kept >"$foreign/replaced/123/keep.txt"
            printf 'Tarnwick setup: files moved aside\r\nkeep.txt\r\n' >"$foreign/replaced/123.lst"
            ;;
        "another program's tarnwick.exe")
            echo "another program" >"$foreign/tarnwick.exe"
            ;;
        *) echo "unknown case $1" >&2; return 1 ;;
    esac
}
# Every entry with its type, and every file with its digest.
folder_snapshot() { (cd "$1" && find . -printf '%y %p\n' | sort && find . -type f -exec sha256sum {} + | sort); }
setup_log="$work/tarnwick-2.4-setup.log"
for case in "another program's file list" "a replaced folder with a journal like the setup's" \
    "another program's tarnwick.exe"; do
    fill_foreign_folder "$case"
    foreign_before=$(folder_snapshot "$foreign")
    rm -f "$setup_log"
    check "$case: the installer ends with 2" \
        same "$(exit_code install "$work/tarnwick-2.4-setup.exe" /S "/D=$(win_path "$foreign")")" 2
    check "$case: everything in the folder is as it was" same "$(folder_snapshot "$foreign")" "$foreign_before"
    check "$case: the log beside the setup says why" \
        grep -qF "Tarnwick 2.4 setup: $(win_path "$foreign") is not empty and holds no Tarnwick installation" \
        "$setup_log"
    check "$case: nothing is registered" unregistered
    check "$case: no Start-menu entry is made" gone "$start_menu_entry"
    check "$case: nothing was started" test "$(count_copies)" -eq 0
done

echo "-- the same folder chosen in the wizard: asked about, and left alone"
# The wizard's buttons are pressed through Windows itself; each press waits
# until its page shows the button.
wizard_title="Tarnwick 2.4 Setup"
press() { wintool press "$wizard_title" "$1" >/dev/null 2>&1; }
wizard_shows() { wintool controls "$wizard_title" 2>/dev/null | tr -d '\r' | grep -qF -- "$1"; }
wizard_ended() { ! kill -0 "$wizard" 2>/dev/null; }
asked_about_folder() { wizard_shows "$(win_path "$foreign") is not empty and holds no Tarnwick installation"; }
fill_foreign_folder "another program's file list"
foreign_before=$(folder_snapshot "$foreign")
install "$work/tarnwick-2.4-setup.exe" "/D=$(win_path "$foreign")" >/dev/null 2>&1 &
wizard=$!
check "wizard: the welcome page goes on" wait_for 60 press "&Next >"
check "wizard: the licence is agreed to" wait_for 30 press "I &Agree"
check "wizard: the folder page's Install is pressed" wait_for 30 press "&Install"
check "wizard: it asks whether to install into that folder" wait_for 30 asked_about_folder
check "wizard: the answer No is taken" press "&No"
check "wizard: and it stays on the folder page" wait_for 30 press "&Install"
check "wizard: asked again" wait_for 30 asked_about_folder
check "wizard: the answer Yes is taken" press "&Yes"
check "wizard: the installation refuses to replace the other program's files" \
    wait_for 60 wizard_shows "is not Tarnwick's and would be replaced; nothing was changed"
check "wizard: the refusal is acknowledged" press "OK"
check "wizard: and the wizard closed" wait_for 30 press "Cancel"
check "wizard: it ends" wait_for 30 wizard_ended
wizard_code=0
wait "$wizard" || wizard_code=$?
check "wizard: with 2" same "$wizard_code" 2
check "wizard: everything in the folder is as it was" same "$(folder_snapshot "$foreign")" "$foreign_before"
check "wizard: nothing is registered" unregistered
rm -rf "$foreign"

echo "-- installations of ours, known by their marker or by the registration alone"
marker=tarnwick-installation.txt
check "2.4 installs into the default folder" install "$work/tarnwick-2.4-setup.exe" /S
check "it leaves its marker" test -f "$install_dir/$marker"
# The previous setup wrote no marker: its installation is known by the
# registration that points at it.
rm -f "$install_dir/$marker"
check "an update of an installation without the marker ends with 0" install "$work/tarnwick-2.5-setup.exe" /S
check "every deployed file of 2.5 is installed" deployed_files_installed "$work/deploy-2.5"
check "a file 2.5 no longer has is removed" gone "$install_dir/only-in-2.4.txt"
check "the marker is there now" test -f "$install_dir/$marker"
# Another installation into an empty folder of the user's takes the
# registration: the default folder is then known by its marker alone.
second=$user_dir/EmptyTools
mkdir -p "$second"
check "an installation into an empty folder ends with 0" install "$work/tarnwick-2.4-setup.exe" /S "/D=$(win_path "$second")"
check "every deployed file of 2.4 is installed there" deployed_files_installed "$work/deploy-2.4" "$second"
check "the registration points there" same "$(reg_value "$uninstall_key" InstallLocation)" "$(win_path "$second")"
# Without /D the setup would take the registered folder.
check "an update of the default folder, known by its marker, ends with 0" \
    install "$work/tarnwick-2.4-setup.exe" /S "/D=$win_install_dir"
check "every deployed file of 2.4 is installed" deployed_files_installed "$work/deploy-2.4"
check "the files only 2.5 had are removed" gone "$install_dir/imageformats"
check "the other installation is untouched" deployed_files_installed "$work/deploy-2.4" "$second"
for folder in "$install_dir" "$second"; do
    check "the uninstaller of $(basename "$folder") ends with 0" wine_run "$folder/uninstall.exe" /S
    check "the folder $(basename "$folder") is removed" wait_for 60 gone "$folder"
done

echo "-- the build refuses file names the list cannot hold safely"
for name in 'notes*.txt' 'notes?.txt' 'NOTES~1.TXT' 'a<b.txt' 'a>b.txt' 'a|b.txt' 'files.lst' 'uninstall.exe' \
    'tarnwick-installation.txt' 'replaced/x.dll'; do
    rm -rf "$work/deploy-odd"
    cp -r "$work/deploy-2.4" "$work/deploy-odd"
    mkdir -p "$(dirname "$work/deploy-odd/$name")"
    echo odd >"$work/deploy-odd/$name"
    check "a deployed file named $name fails the build" \
        same "$(exit_code bash "$root/scripts/build-installer.sh" "$work/deploy-odd" 2.4 "$work/odd-setup.exe")" 1
done
check "and writes no installer" gone "$work/odd-setup.exe"

echo "-- installer size: $(stat -c %s "$work/tarnwick-2.5-setup.exe") bytes (stand-in), $((SECONDS - started)) s"
if [ "$failures" -ne 0 ]; then
    echo "test-installer: $failures check(s) failed" >&2
    exit 1
fi
echo "test-installer: all checks passed"
