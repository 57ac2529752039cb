#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The self-update cycle of the Windows program, end to end under Wine:
#   1. builds the program as version 2.4 and as 2.5 (and a 2.4 that expects
#      another canonical name for the update host), each with its installer;
#   2. makes a certificate authority for this run only, trusts it in a fresh
#      Wine prefix (the prefix's own root store, nothing of the host's) and
#      serves the update host on the loopback address with a certificate
#      it signed (tests/installer/update_server.py);
#   3. installs 2.4 with its installer and runs it; then, with the manifest
#      offering 2.5, checks that every failure path leaves everything as it
#      was (digest mismatch, a truncated download, an unreachable host, a
#      wrong canonical name), and that the automatic check and the forced
#      one (the settings window's install row) download, verify and start
#      the installer, after which the installed program is 2.5, runs once,
#      shows its clocks on monitors 2 and 3 again, and the settings folder
#      is as it was.
#   Before 2.5 is released, the release command is shown what it must
#   refuse (no key, half a key pair, a pair that does not match, a program
#   built with another key than the one that signs), each leaving no
#   dist/2.5, and makes an unsigned test build only when told to.
#
#   scripts/test-update-cycle.sh [WORK_DIR [WINDOWS_BUILD_DIR]]
#
# WORK_DIR defaults to build-update-cycle. The program is built with
# scripts/build-windows.sh in WINDOWS_BUILD_DIR (default WORK_DIR/build-windows);
# the test command passes the folder its Windows stage built in, so that
# only the files that differ are compiled again, and the folder is left
# holding the 2.4 build that points at this run's update host.
# TARNWICK_CYCLE_REHEARSAL=1 puts the small stand-in of tests/installer in
# the program's place (its own update check, no settings window), to try
# this script without Qt for Windows; it proves nothing about the program.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=${1:-$root/build-update-cycle}
mkdir -p "$work"
work=$(cd "$work" && pwd)
windows_build=${2:-$work/build-windows}
# shellcheck source=tests/installer/wine-session.sh
source "$root/tests/installer/wine-session.sh"
started=$SECONDS

# ---- the builds -------------------------------------------------------------

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
installer_path=/releases/latest/download/Tarnwick.Installer.exe
# The update key of this run, and another one for a forger; no password,
# so that signing asks nothing.
keys=$work/keys
rm -rf "$keys"
mkdir -p "$keys"
for key in update other; do
    minisign -G -W -p "$keys/$key.pub" -s "$keys/$key.key" >/dev/null
done
endpoint_args=(-DTARNWICK_UPDATE_HOST=localhost -DTARNWICK_UPDATE_PORT="$port"
    -DTARNWICK_UPDATE_INSTALLER_URL="https://localhost:$port$installer_path"
    -DTARNWICK_UPDATE_RELEASE_PAGE="https://localhost:$port/releases/latest")
key_arg=-DTARNWICK_UPDATE_PUBLIC_KEY="$(sed -n 2p "$keys/update.pub")"

# Builds version $1 expecting the canonical name $2 and puts its deploy
# folder into $3 and its installer next to it. Every variant is built in the
# same folder: they differ in two small source files, so each one after the
# first recompiles those and links.
build_program() {  # version canonical_name deploy_dir
    local args=(-DTARNWICK_VERSION="$1" -DTARNWICK_UPDATE_CANONICAL_NAME="$2" "${endpoint_args[@]}" "$key_arg")
    rm -rf "$3"
    if [ -n "${TARNWICK_CYCLE_REHEARSAL:-}" ]; then
        # The stand-in with its update check: rehearses this script only.
        standin_flags=(-DSTANDIN_UPDATE_PORT="$port" -DSTANDIN_CANONICAL_NAME="L\"$2\"")
        build_standin "$1" "$3"
        bash "$root/scripts/build-installer.sh" "$3" "$1" "$3-setup.exe" >/dev/null
        return
    fi
    TARNWICK_WINDOWS_CMAKE_ARGS="${args[*]}" bash "$root/scripts/build-windows.sh" "$windows_build" \
        >"$work/build-$1-$2.log" 2>&1 || { tail -n 30 "$work/build-$1-$2.log" >&2; return 1; }
    cp -r "$windows_build/deploy" "$3"
    cp "$windows_build/tarnwick-$1-setup.exe" "$3-setup.exe"
}

# 2.5 is made by the release command, so that what is served below is what
# would be published: its setup program, zip, manifest and signatures,
# signed with this run's update key and, with Authenticode, by a code-signing
# certificate of this run. It builds this checkout (CI's has no changes) in
# the same folder as the other variants.
codesign=$work/codesign
release=$work/dist/2.5
make_codesign_certificate() {
    rm -rf "$codesign"
    mkdir -p "$codesign"
    openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 2 -subj "/CN=Tarnwick code-signing test authority" \
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
        -keyout "$codesign/ca.key" -out "$codesign/ca.pem" 2>/dev/null
    openssl req -new -newkey rsa:2048 -nodes -sha256 -subj "/CN=Tarnwick test publisher" \
        -keyout "$codesign/key.pem" -out "$codesign/cert.csr" 2>/dev/null
    printf '%s\n' "basicConstraints=critical,CA:FALSE" "keyUsage=critical,digitalSignature" \
        "extendedKeyUsage=codeSigning" >"$codesign/cert.ext"
    openssl x509 -req -in "$codesign/cert.csr" -CA "$codesign/ca.pem" -CAkey "$codesign/ca.key" -CAcreateserial \
        -sha256 -days 2 -extfile "$codesign/cert.ext" -out "$codesign/cert.pem" 2>/dev/null
}
release_dirty=()
# The release command on this checkout, in this run's folders; extra CMake
# arguments in release_cmake_extra.
release_cmake_extra=
run_release() {  # log release-arguments...
    local log=$1
    shift
    TARNWICK_RELEASE_CMAKE_ARGS="-DTARNWICK_UPDATE_CANONICAL_NAME=localhost ${endpoint_args[*]} $release_cmake_extra" \
        bash "$root/scripts/release.sh" 2.5 "$@" --dist "$work/dist" --work "$work/release-work" \
        --tree "$root" --windows-build "$windows_build" --windows-only ${release_dirty[@]+"${release_dirty[@]}"} \
        >"$log" 2>&1
}
# Nothing of a refused release is left in dist/: no dist/2.5 (an earlier
# one of this version went first), no half-made folder beside it.
dist_empty() { [ -d "$work/dist" ] && [ -z "$(ls -A "$work/dist")" ]; }
# What the release command must refuse, and the start of what it says. The
# last two build the program first: the key compiled in, or the pair, is
# found not to match only then.
refused_releases() {
    local case what message code log=$work/release-refused.log
    local other_key_line
    other_key_line=$(sed -n 2p "$keys/other.pub")
    for case in no-key public-key-only key-only mismatched-pair program-with-other-key; do
        release_cmake_extra=
        local args=(--key "$keys/update.key" --public-key "$keys/update.pub")
        case $case in
            no-key) what="no key"; message="release: no signing key"; args=() ;;
            public-key-only) what="--public-key without --key"; message="--public-key needs --key"
                args=(--public-key "$keys/update.pub") ;;
            key-only) what="--key without --public-key"; message="--key needs --public-key"
                args=(--key "$keys/update.key") ;;
            mismatched-pair) what="a secret key that is not the public key's"
                message="does not verify with $keys/update.pub"
                args=(--key "$keys/other.key" --public-key "$keys/update.pub") ;;
            program-with-other-key) what="a program built with another key than the signing one"
                message="does not verify with the key compiled into"
                release_cmake_extra="-DTARNWICK_UPDATE_PUBLIC_KEY=$other_key_line" ;;
        esac
        # An earlier, complete-looking release of this version.
        rm -rf "$work/dist"
        mkdir -p "$release"
        echo "earlier" >"$release/tarnwick.ver"
        code=0
        run_release "$log" "${args[@]}" || code=$?
        check "release with $what: refused" test "$code" -ne 0
        check "release with $what: says why" grep -qF -- "$message" "$log"
        grep -F -- "$message" "$log" | head -n 1 | sed 's/^/   /' || true
        check "release with $what: leaves nothing in dist/" dist_empty
    done
    release_cmake_extra=
}
# Told that it is not for publishing, the release command makes one without
# a key: nothing signed, a program with no key in it, and the build said so.
unsigned_test_release() {
    rm -rf "$work/dist"
    check "an unsigned test build is made when asked for" \
        run_release "$work/release-unsigned.log" --unsigned-test-build
    check "the release command warns that it must not be published" \
        grep -q "unsigned test build: its program installs no update; do not publish it" "$work/release-unsigned.log"
    check "CMake said that the build has no key" \
        grep -q "TARNWICK_UPDATE_PUBLIC_KEY is empty" "$work/release-work/build-windows.log"
    check "the unsigned test build is complete" test -f "$release/Tarnwick.Installer.exe" -a -f "$release/tarnwick.ver"
    check "nothing in it is signed" test -z "$(find "$release" -name '*.minisig')"
    mkdir -p "$work/unsigned" && rm -rf "$work/unsigned/"*
    # A missing zip is reported by the check below.
    (cd "$work/unsigned" && unzip -q "$release/tarnwick-2.5-windows-x64.zip") || true
    program_has_no_key() {
        ! strings -a -n 56 "$work/unsigned/tarnwick-2.5-windows-x64/tarnwick.exe" | grep -qxE 'RW[A-Za-z0-9+/]{54}'
    }
    check "its program has no key in it" program_has_no_key
    rm -rf "$work/dist" "$work/unsigned"
}
release_program() {
    if [ -n "${TARNWICK_CYCLE_REHEARSAL:-}" ]; then
        build_program 2.5 localhost "$work/deploy-2.5"
        mv "$work/deploy-2.5-setup.exe" "$work/tarnwick-2.5-setup.exe"
        return
    fi
    make_codesign_certificate
    # This run's keys sign everything anew: what an earlier run released is
    # no release to build on.
    rm -rf "$work/dist"
    if [ -n "$(git -C "$root" status --porcelain)" ]; then
        echo "   (the checkout has uncommitted changes: the release is of the working tree)"
        release_dirty=(--allow-dirty)
    fi
    refused_releases
    unsigned_test_release
    run_release "$work/release.log" --key "$keys/update.key" --public-key "$keys/update.pub" \
        --cert "$codesign/cert.pem" --cert-key "$codesign/key.pem" ||
        { tail -n 30 "$work/release.log" >&2; return 1; }
    cp "$release/Tarnwick.Installer.exe" "$work/tarnwick-2.5-setup.exe"
}

echo "-- building 2.4, 2.4 with another expected canonical name, and releasing 2.5 (update host localhost:$port)"
build_program 2.4 update-host.invalid "$work/deploy-2.4-wrong-name"
release_program
build_program 2.4 localhost "$work/deploy-2.4"
mv "$work/deploy-2.4-setup.exe" "$work/tarnwick-2.4-setup.exe"
build_helpers
echo "   installer size: $(stat -c %s "$work/tarnwick-2.5-setup.exe") bytes; built in $((SECONDS - started)) s"

sha256() { sha256sum "$1" | cut -d' ' -f1; }
if [ -z "${TARNWICK_CYCLE_REHEARSAL:-}" ]; then
    echo "-- what the release command made"
    (cd "$release" && find . -type f | sed 's|^\./|   |' | LC_ALL=C sort)
    release_sums_match() { (cd "$release" && sha256sum --quiet -c SHA256SUMS) && \
        [ "$(grep -c . "$release/SHA256SUMS")" -eq "$(find "$release" -type f | grep -vc 'SHA256SUMS')" ]; }
    check "SHA256SUMS names every file with its digest" release_sums_match
    for signed in tarnwick.ver SHA256SUMS; do
        check "minisign accepts $signed with the update key" minisign -V -q -p "$keys/update.pub" -m "$release/$signed"
    done
    for signed in tarnwick.ver SHA256SUMS; do
        check "the trusted comment of $signed names 2.5" \
            grep -q "^trusted comment: tarnwick 2\.5 $signed commit " "$release/$signed.minisig"
    done
    # With 2.5 signed, the release command refuses to sign an older version
    # (a host serving it would take copies back), before it builds anything.
    older_release_refused() {
        ! bash "$root/scripts/release.sh" 2.4 --key "$keys/update.key" --public-key "$keys/update.pub" \
            --dist "$work/dist" --tree "$root" --allow-dirty >"$work/release-2.4.log" 2>&1 &&
            grep -q "2.4 is not newer than 2.5" "$work/release-2.4.log" && [ ! -e "$work/dist/2.4" ]
    }
    check "the release command refuses 2.4 after 2.5" older_release_refused
    check "the manifest offers 2.5 with the setup program's digest" \
        same "$(cat "$release/tarnwick.ver")" "2.5///Tarnwick 2.5///$(sha256 "$release/Tarnwick.Installer.exe")"
    winget_files_read() {
        python3 - "$release"/winget/*.yaml <<'PY'
import sys, yaml
kinds = {}
for name in sys.argv[1:]:
    manifest = yaml.safe_load(open(name))
    assert manifest["ManifestVersion"] == "1.6.0" and manifest["PackageVersion"] == "2.5", name
    kinds[manifest["ManifestType"]] = manifest
assert sorted(kinds) == ["defaultLocale", "installer", "version"], kinds
installer = kinds["installer"]
assert installer["InstallerType"] == "nullsoft" and installer["Scope"] == "user"
assert installer["InstallerSwitches"] == {"Silent": "/verysilent", "SilentWithProgress": "/silent"}
PY
    }
    check "the winget manifests are YAML of schema 1.6.0: version, installer, default locale" winget_files_read
    winget_value() { sed -n "s/^[ -]*$1: //p" "$release/winget/Tarnwick.Tarnwick.installer.yaml" | head -n 1; }
    check "winget's digest is the setup program's" \
        same "$(winget_value InstallerSha256)" "$(sha256 "$release/Tarnwick.Installer.exe" | tr a-f A-F)"
    check "winget's installed-apps entry is what the setup writes" \
        same "$(winget_value DisplayName)/$(winget_value Publisher)/$(winget_value ProductCode)" \
        "Tarnwick/Tarnwick contributors/Tarnwick"
    scoop_value() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["architecture"]["64bit"][sys.argv[2]])' \
        "$release/scoop/tarnwick.json" "$1"; }
    check "Scoop's digest is the zip's" same "$(scoop_value hash)" "$(sha256 "$release/tarnwick-2.5-windows-x64.zip")"
    mkdir -p "$work/unzipped" && rm -rf "$work/unzipped/"*
    (cd "$work/unzipped" && unzip -q "$release/tarnwick-2.5-windows-x64.zip")
    check "Scoop's folder is the zip's" test -f "$work/unzipped/$(scoop_value extract_dir)/tarnwick.exe"
    authenticode_ok() { osslsigncode verify -CAfile "$codesign/ca.pem" -in "$1" >"$work/authenticode.log" 2>&1; }
    check "the setup program's Authenticode signature verifies" authenticode_ok "$release/Tarnwick.Installer.exe"
    check "the program's Authenticode signature verifies" \
        authenticode_ok "$work/unzipped/tarnwick-2.5-windows-x64/tarnwick.exe"
fi
cycle_started=$SECONDS

# ---- the update host ----------------------------------------------------------

tls=$work/tls
www=$work/www
rm -rf "$tls" "$www"
mkdir -p "$tls" "$www/versions" "$www$(dirname "$installer_path")"
# The authority's key lives only as long as this run's folder.
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 2 -subj "/CN=Tarnwick update-cycle test authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout "$tls/ca.key" -out "$tls/ca.pem" 2>/dev/null
openssl req -new -newkey rsa:2048 -nodes -sha256 -subj "/CN=localhost" \
    -keyout "$tls/server.key" -out "$tls/server.csr" 2>/dev/null
printf '%s\n' "basicConstraints=critical,CA:FALSE" "keyUsage=critical,digitalSignature,keyEncipherment" \
    "extendedKeyUsage=serverAuth" "subjectAltName=DNS:localhost" >"$tls/server.ext"
openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -CAcreateserial -sha256 -days 2 \
    -extfile "$tls/server.ext" -out "$tls/server.pem" 2>/dev/null

server_pid=
start_server() {
    python3 "$root/tests/installer/update_server.py" --root "$www" --port "$port" \
        --cert "$tls/server.pem" --key "$tls/server.key" --log "$work/requests.log" >"$work/server.out" 2>&1 &
    server_pid=$!
    # Python needs a few seconds to start on a busy machine.
    wait_for 90 grep -q ready "$work/server.out" || { echo "the update host did not start" >&2; exit 1; }
}
stop_server() {
    [ -n "$server_pid" ] || return 0
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}
session_cleanup_hooks+=(stop_server)

# The manifest offering version $1 with digest $2 and the installer $3,
# signed with this run's key, then forged as $4 says.
offer() {  # version digest installer_file [forgery]
    printf '%s///released for the update-cycle test///%s\n' "$1" "$2" >"$www/versions/tarnwick.ver"
    sign_manifest update
    forge "${4:-}"
    rm -f "$www$installer_path" "$www$installer_path.truncate"
    [ -z "${3:-}" ] || cp "$3" "$www$installer_path"
}
# The release of 2.5 exactly as the release command made it, or forged as
# $1 says.
serve_release() {  # [forgery]
    if [ -n "${TARNWICK_CYCLE_REHEARSAL:-}" ]; then
        offer 2.5 "$(sha256 "$work/tarnwick-2.5-setup.exe")" "$work/tarnwick-2.5-setup.exe" "${1:-}"
        return
    fi
    cp "$release/tarnwick.ver" "$release/tarnwick.ver.minisig" "$www/versions/"
    forge "${1:-}"
    rm -f "$www$installer_path.truncate"
    cp "$release/Tarnwick.Installer.exe" "$www$installer_path"
}
# The trusted comment names the manifest's version, as the release command
# signs it, unless $2 says otherwise.
sign_manifest() {  # key name [trusted comment]
    local manifest=$www/versions/tarnwick.ver
    minisign -S -s "$keys/$1.key" -m "$manifest" \
        -t "${2:-tarnwick $(sed 's|///.*||;q' "$manifest") tarnwick.ver}" >/dev/null
}
# What someone who can write to the update host but has not got the key
# can serve: no signature, a signature by another key, the manifest changed
# after signing, a truncated or a malformed signature; and a signature whose
# trusted comment names another release than the manifest.
forge() {  # forgery
    local manifest=$www/versions/tarnwick.ver
    case $1 in
        "") ;;
        unsigned) rm -f "$manifest.minisig" ;;
        other-key) sign_manifest other ;;
        other-version) sign_manifest update "tarnwick 2.4 tarnwick.ver" ;;
        changed) sed -i 's/\/\/\/[^\/]*\/\/\//\/\/\/changed after signing\/\/\//' "$manifest" ;;
        truncated) truncate -s 150 "$manifest.minisig" ;;
        malformed) sed -i '2s/^\(....\)./\1!/' "$manifest.minisig" ;;
        *) echo "unknown forgery $1" >&2; return 1 ;;
    esac
}
installer_requests() { grep -c "^$installer_path " "$work/requests.log" 2>/dev/null || true; }

session_start
echo "-- a fresh Wine prefix on :$display that trusts this run's authority"
check "the test authority is added to the prefix's root store" \
    wintool trust-root "$(wine_run winepath -w "$tls/ca.pem" | tr -d '\r')"
offer 2.4 "$(sha256 "$work/tarnwick-2.4-setup.exe")" "$work/tarnwick-2.4-setup.exe"
: >"$work/requests.log"
start_server
host_trusted() { wintool https-get "https://localhost:$port/versions/tarnwick.ver" | grep -q '^2.4///'; }
check "Windows' own HTTPS client trusts the update host" wait_for 60 host_trusted

# ---- state that must survive ----------------------------------------------------

# The user's settings: a few switches, and the first start already behind.
mkdir -p "$settings_dir"
for flag in Updated2.4Already EnableSilentUpdates EnableWeekDay; do : >"$settings_dir/$flag"; done
# The clock windows of the running copies (clock_windows, "WxH+X+Y" each,
# is scripts/lib/harness.sh's) and the monitors their centres are on.
monitors_with_clocks() {
    clock_windows | awk -F'[x+]' '{ print int(($3 + $1 / 2) / 1920) + 1 }' | sort -u | tr '\n' ' '
}
clocks_on_monitors_2_and_3() { [ "$(monitors_with_clocks)" = "2 3 " ]; }
clocks_as_before() { clocks_on_monitors_2_and_3 && [ "$(clock_windows)" = "$clocks_before" ]; }
installed_is() { [ "$(installed_version)" = "$1" ]; }
nothing_started() { ! grep -q 'starting update' "$program_log"; }

# The installer's output is the program's it starts: kept apart.
run_setup() { timeout 180 "$root/scripts/wine-emulator.sh" "$@" >>"$work/setup-started.log" 2>&1; }
program_log=
run_installed() {  # log: starts the installed program with its output in the log
    program_log=$1
    wine_run "$install_dir/tarnwick.exe" >"$program_log" 2>&1 &
}
one_copy_from_install_dir() {
    local copies
    copies=$(running_copies)
    [ "$(printf '%s\n' "$copies" | grep -c .)" -eq 1 ] && printf '%s\n' "$copies" | grep -qiF "$win_install_dir\\tarnwick.exe"
}
log_has() { grep -qF "$1" "$program_log"; }
# After a check that must start nothing: an installer started without a
# word in the log would show itself within these seconds. Nothing happening
# is what is tested, so this wait has no condition to end it early.
room_for_a_wrong_start() { sleep 5; }
window_shown() {  # title
    xwininfo -display ":$display" -name "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# ---- installation of 2.4 ---------------------------------------------------------

echo "-- installing 2.4"
check "the 2.4 installer ends with 0" run_setup "$work/tarnwick-2.4-setup.exe" /verysilent
check "the installed program is 2.4" test "$(installed_version)" = "2.4.0.0"
check "the installer started it" wait_for 30 one_copy_from_install_dir
run_installed "$work/run-2.4.log"
# As long as every other check's wait: the program gives a check up to 70 s
# (10 for the name, 60 for the manifest) before it says it failed, and the
# first one in a fresh prefix, which loads Wine's TLS stack, is the slowest.
check "2.4 finds no update while 2.4 is offered" wait_for 120 log_has "updates not found"
check "one copy runs" wait_for 20 one_copy_from_install_dir
check "its clocks are on monitors 2 and 3" wait_for 60 clocks_on_monitors_2_and_3
clocks_before=$(clock_windows)
echo "   clocks: $(echo "$clocks_before" | tr '\n' ';')"
settings_before=$(settings_snapshot)
install_before=$(install_snapshot)
as_it_was() {
    [ "$(install_snapshot)" = "$install_before" ] && [ "$(settings_snapshot)" = "$settings_before" ] &&
        [ "$(installed_version)" = "2.4.0.0" ] && one_copy_from_install_dir
}

# ---- failure paths ---------------------------------------------------------------

echo "-- failure: the digest does not match"
offer 2.5 "$(sha256 "$work/tarnwick-2.4-setup.exe")" "$work/tarnwick-2.5-setup.exe"
run_installed "$work/run-mismatch.log"
check "the check reports the mismatch" wait_for 120 log_has "Hash not ok"
check "nothing was started" nothing_started
room_for_a_wrong_start
check "everything is as it was" as_it_was

echo "-- failure: the download is cut short"
serve_release
: >"$www$installer_path.truncate"
before=$(installer_requests)
run_installed "$work/run-truncated.log"
check "the check ends with an exception" wait_for 120 log_has "Exception: "
check "the installer was requested" test "$(installer_requests)" -gt "$before"
check "nothing was started" nothing_started
room_for_a_wrong_start
check "everything is as it was" as_it_was

echo "-- failure: the update host does not answer"
rm -f "$www$installer_path.truncate"
stop_server
run_installed "$work/run-unreachable.log"
check "the check ends with an exception" wait_for 120 log_has "Exception: "
room_for_a_wrong_start
check "everything is as it was" as_it_was
start_server

echo "-- failure: the update host's canonical name is not the expected one"
before=$(installer_requests)
wine_run "$work/deploy-2.4-wrong-name/tarnwick.exe" >"$work/run-wrong-name.log" 2>&1 &
program_log=$work/run-wrong-name.log
check "the check finds the update" wait_for 120 log_has "Updates found!"
# The warning that the host is not the expected one is the check's last
# step: once it shows, the check has ended without downloading. (The
# stand-in of a rehearsal shows no windows.)
if [ -z "${TARNWICK_CYCLE_REHEARSAL:-}" ]; then
    check "the warning offers the release page" wait_for 30 window_shown "Updates found!"
else
    room_for_a_wrong_start
fi
check "the installer was not downloaded" test "$(installer_requests)" -eq "$before"
check "the installation is as it was" same "$(install_snapshot)" "$install_before"
check "the settings are as they were" same "$(settings_snapshot)" "$settings_before"
# Back to the installed copy, with no update offered; the unverified copy
# ends through its marker.
offer 2.4 "$(sha256 "$work/tarnwick-2.4-setup.exe")" "$work/tarnwick-2.4-setup.exe"
run_installed "$work/run-2.4-again.log"
check "the installed 2.4 runs again and finds no update" wait_for 120 log_has "updates not found"
check "one copy of it runs, as it was" wait_for 30 as_it_was

# ---- forged manifests ------------------------------------------------------------

# Whoever can write to the update host cannot make the installed copy take
# a manifest its key did not sign: the check says why, downloads nothing,
# offers the release page, and everything stays as it was. The setting that
# bypasses the host's name check does not bypass the signature.
refused_signature() {  # signature reason [setting]
    echo "-- failure: the manifest's signature is $1${3:+ ($3 set)}"
    [ -z "${3:-}" ] || : >"$settings_dir/$3"
    settings_before=$(settings_snapshot)
    serve_release "$1"
    before=$(installer_requests)
    run_installed "$work/run-signature-$1.log"
    check "the check says why: $2" wait_for 120 log_has "Signature not ok: "
    grep -F "Signature not ok: " "$program_log" | sed 's/^/   /'
    check "the line names the reason" log_has "$2"
    check "the release page is offered" wait_for 30 window_shown "Updates found!"
    import -display ":$display" -window root "$work/signature-$1.png" 2>/dev/null || true
    check "the installer was not downloaded" test "$(installer_requests)" -eq "$before"
    check "nothing was started" nothing_started
    room_for_a_wrong_start
    check "everything is as it was" as_it_was
    [ -z "${3:-}" ] || rm -f "$settings_dir/$3"
    settings_before=$(settings_snapshot)
}
if [ -z "${TARNWICK_CYCLE_REHEARSAL:-}" ]; then
    refused_signature unsigned "no signature"
    refused_signature other-key "not with this program's key" BypassDomainAuthCheck
    refused_signature changed "does not match the manifest's bytes"
    refused_signature truncated "not in minisign's format"
    refused_signature malformed "is not base64"
    refused_signature other-version "does not name version 2.5"
    offer 2.4 "$(sha256 "$work/tarnwick-2.4-setup.exe")" "$work/tarnwick-2.4-setup.exe"
    run_installed "$work/run-2.4-after-forgeries.log"
    check "the installed 2.4 runs again and finds no update" wait_for 120 log_has "updates not found"
    check "one copy of it runs, as it was" wait_for 30 as_it_was
else
    echo "-- forged manifests need the real program's check: not rehearsed"
fi

# ---- the automatic check ----------------------------------------------------------

echo "-- the automatic check installs 2.5"
serve_release
old_pid=$(running_copies | cut -d' ' -f1)
run_installed "$work/run-automatic.log"
check "the digest matches and the installer starts" wait_for 120 log_has "Hash ok, starting update"
[ -n "${TARNWICK_CYCLE_REHEARSAL:-}" ] || check "the signature was accepted" log_has "Signature ok"
check "the installed program becomes 2.5" wait_for 120 installed_is 2.5.0.0
if [ -z "${TARNWICK_CYCLE_REHEARSAL:-}" ]; then
    # The setup writes the uninstaller after the program's files.
    check "the installed uninstaller's Authenticode signature verifies" \
        wait_for 60 authenticode_ok "$install_dir/uninstall.exe"
fi
new_copy_alone() { one_copy_from_install_dir && [ "$(running_copies | cut -d' ' -f1)" != "$old_pid" ]; }
check "exactly one copy runs, the new one" wait_for 60 new_copy_alone
check "its clocks are where they were" wait_for 60 clocks_as_before
check "the settings folder is untouched" same "$(settings_snapshot)" "$settings_before"
check "nothing moved aside is left" wait_for 30 gone "$install_dir/replaced"
# The installer may still run from the old copy's temporary folder when that
# copy ends; the next start takes the folder away.
installer_ended() { [ -z "$(wintool processes Brackenloft-Tarnwick-Updater.exe | tr -d '\r')" ]; }
temp_dir=$(wine_run winepath -u "$(wintool temp-path | tr -d '\r')" | tr -d '\r')
run_folders() { find "$temp_dir" -maxdepth 1 -type d -name 'tarnwick-??????' | grep -c . || true; }
only_own_run_folder() { [ "$(run_folders)" -eq 1 ]; }
check "the installer has ended" wait_for 60 installer_ended
old_pid=$(running_copies | cut -d' ' -f1)
run_installed "$work/run-next-start.log"
check "the next start runs alone" wait_for 60 new_copy_alone
if [ -z "${TARNWICK_CYCLE_REHEARSAL:-}" ]; then
    check "after it only its own temporary folder is left" wait_for 30 only_own_run_folder
fi

# ---- the forced check ---------------------------------------------------------------

forced_check() {
    echo "-- the forced check (the settings window's install row) installs 2.5"
    # Back to 2.4 while no update is offered, then the user turns automatic
    # installation off: the check at start-up only announces 2.5 and shows the
    # install row, and the row's button runs the forced check.
    offer 2.4 "$(sha256 "$work/tarnwick-2.4-setup.exe")" "$work/tarnwick-2.4-setup.exe"
    check "the 2.4 installer ends with 0" run_setup "$work/tarnwick-2.4-setup.exe" /verysilent
    check "the installed program is 2.4 again" installed_is 2.4.0.0
    : >"$settings_dir/DisableAutoInstallUpdates"
    settings_before=$(settings_snapshot)
    serve_release
    program_log=$work/run-forced.log
    wine_run "$install_dir/tarnwick.exe" --settings >"$program_log" 2>&1 &
    check "the check at start-up announces 2.5 and installs nothing" wait_for 120 log_has "Updates found!"
    old_pid=
    one_copy_from_install_dir && old_pid=$(running_copies | cut -d' ' -f1)
    settings_window() {  # "x y" of the settings window
        xwininfo -display ":$display" -name "Tarnwick Settings" 2>/dev/null | awk '
            /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } /Map State:/ { m = $NF }
            END { if (m == "IsViewable") print x, y }'
    }
    settings_window_shown() { [ -n "$(settings_window)" ]; }
    check "the settings window is shown" wait_for 30 settings_window_shown
    # The install row is the first row of the window; its button sits at its
    # right end (measured on this desktop: 96 dpi, DejaVu fonts).
    install_button_dx=787
    install_button_dy=245
    read -r wx wy <<<"$(settings_window)"
    # The click lands on the button only once the window has laid out and
    # drawn its rows.
    settings_window_painted() {
        local id
        id=$(xdotool search --onlyvisible --name '^Tarnwick Settings$' 2>/dev/null | head -n 1)
        [ -n "$id" ] && painted "$(window_geometry "$id")"
    }
    check "the settings window is drawn" wait_for 30 settings_window_painted
    # For a look afterwards, should the click miss.
    import -display ":$display" -window root "$work/forced-settings-window.png" 2>/dev/null || true
    xwininfo -display ":$display" -name "Tarnwick Settings" >"$work/forced-settings-window.txt" 2>&1 || true
    xdotool mousemove --sync $((wx + install_button_dx)) $((wy + install_button_dy)) click 1
    check "the forced check verifies and starts the installer" wait_for 120 log_has "Hash ok, starting update"
    check "the installed program becomes 2.5" wait_for 120 installed_is 2.5.0.0
    check "exactly one copy runs, the new one" wait_for 60 new_copy_alone
    check "its clocks are where they were" wait_for 60 clocks_as_before
    check "the settings folder is untouched" same "$(settings_snapshot)" "$settings_before"
    check "nothing moved aside is left" wait_for 30 gone "$install_dir/replaced"
}
if [ -n "${TARNWICK_CYCLE_REHEARSAL:-}" ]; then
    echo "-- the forced check needs the real settings window: not rehearsed"
else
    forced_check
fi

echo "-- self-update cycle: $((SECONDS - cycle_started)) s (builds included: $((SECONDS - started)) s)"
if [ "$failures" -ne 0 ]; then
    echo "test-update-cycle: $failures check(s) failed" >&2
    exit 1
fi
echo "test-update-cycle: all checks passed"
