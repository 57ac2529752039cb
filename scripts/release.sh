#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes a release of the commit checked out (HEAD), from a clean copy of it,
# into dist/VERSION/:
#   Tarnwick.Installer.exe            the setup program (the name the
#                                     program's update address ends in)
#   tarnwick-VERSION-windows-x64.zip  the program folder, for unpacking anywhere
#   tarnwick_VERSION_amd64.deb        the Debian package
#   tarnwick.ver (+ .minisig)         the update manifest with the setup
#                                     program's digest, and its signature
#   SHA256SUMS (+ .minisig)           digests of all of the above and below
#   winget/                           the winget manifest set (schema 1.6.0)
#   scoop/tarnwick.json               the Scoop manifest of the zip
#
#   scripts/release.sh VERSION [options]
#
#   --key FILE           minisign secret key that signs the manifest and
#                        SHA256SUMS (or TARNWICK_RELEASE_KEY)
#   --public-key FILE    its minisign public key file, compiled into the
#                        program (or TARNWICK_RELEASE_PUBLIC_KEY); the two
#                        go together
#   --unsigned-test-build  without --key and --public-key: a release that
#                        is not for publishing (its program installs no
#                        update, and nothing is signed)
#   --cert FILE          Authenticode certificate (PEM, may hold the chain)
#   --cert-key FILE      its private key (PEM) (or TARNWICK_RELEASE_CERT and
#                        TARNWICK_RELEASE_CERT_KEY): the program, the
#                        uninstaller and the setup program are signed
#   --download-base URL  where the setup program and the zip of this version
#                        will be downloadable, for winget and Scoop (or
#                        TARNWICK_RELEASE_DOWNLOAD_BASE; default
#                        https://tarnwick.example.org/releases/download/VERSION)
#   --dist DIR           instead of dist/
#   --work DIR           keep the clean copy and the builds here (the next
#                        run builds only what changed); default a temporary
#                        folder that goes at the end
#   --tree DIR           build DIR instead of a fresh copy of HEAD; it must
#                        be a checkout without changes (CI's own)
#   --windows-build DIR  build the Windows program in DIR (with --tree)
#   --allow-dirty        with --tree: build it even with uncommitted changes
#   --windows-only       leave out the Debian package
#
# Two runs of one commit give the same bytes: every time stamp written is
# the commit's (SOURCE_DATE_EPOCH, also the Authenticode signing time), the
# zip's entries are sorted, and no clock time goes into a signature.
#
# TARNWICK_RELEASE_CMAKE_ARGS adds CMake arguments to both builds (the
# update endpoints, for instance). The key read back from each built
# program must verify the manifest's signature, or nothing is released: a
# copy with another key could never update again. Everything is made in a
# folder beside dist/VERSION and moved there only when all of it is done,
# so a failed run leaves no dist/VERSION; a build without a key must not
# be published, and is made only with --unsigned-test-build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
usage() { sed -n '/^#   scripts\/release.sh/,/^# be published/p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[ $# -ge 1 ] || usage
version=$1
shift
[[ "$version" =~ ^[0-9]+\.[0-9]+$ ]] || { echo "release: VERSION must look like 2.5" >&2; exit 2; }

key=${TARNWICK_RELEASE_KEY:-}
public_key=${TARNWICK_RELEASE_PUBLIC_KEY:-}
cert=${TARNWICK_RELEASE_CERT:-}
cert_key=${TARNWICK_RELEASE_CERT_KEY:-}
download_base=${TARNWICK_RELEASE_DOWNLOAD_BASE:-https://tarnwick.example.org/releases/download/$version}
dist_root=$root/dist
work=
tree=
windows_build=
allow_dirty=
windows_only=
unsigned_test_build=
while [ $# -gt 0 ]; do
    case $1 in
        --key) key=$2; shift 2 ;;
        --public-key) public_key=$2; shift 2 ;;
        --cert) cert=$2; shift 2 ;;
        --cert-key) cert_key=$2; shift 2 ;;
        --download-base) download_base=$2; shift 2 ;;
        --dist) dist_root=$2; shift 2 ;;
        --work) work=$2; shift 2 ;;
        --tree) tree=$2; shift 2 ;;
        --windows-build) windows_build=$2; shift 2 ;;
        --allow-dirty) allow_dirty=1; shift ;;
        --windows-only) windows_only=1; shift ;;
        --unsigned-test-build) unsigned_test_build=1; shift ;;
        *) usage ;;
    esac
done
# From here on every failure leaves no dist/VERSION: an earlier run's would
# be taken for this one's.
rm -rf "${dist_root:?}/$version"
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
for f in key public_key cert cert_key; do
    [ -z "${!f}" ] || { [ -f "${!f}" ] || { echo "release: no file ${!f}" >&2; exit 2; }; }
    [ -z "${!f}" ] || printf -v "$f" '%s' "$(absolute "${!f}")"
done
if [ -n "$key" ] && [ -z "$public_key" ]; then
    echo "release: --key needs --public-key (the key compiled into the program)" >&2
    exit 2
fi
if [ -z "$key" ] && [ -n "$public_key" ]; then
    echo "release: --public-key needs --key (nothing would be signed, and no copy could take this update)" >&2
    exit 2
fi
if [ -z "$key" ] && [ -z "$unsigned_test_build" ]; then
    echo "release: no signing key: give --key and --public-key, or --unsigned-test-build for a release" \
        "that is not for publishing" >&2
    exit 2
fi
if [ -n "$key" ] && [ -n "$unsigned_test_build" ]; then
    echo "release: --unsigned-test-build goes without --key and --public-key" >&2
    exit 2
fi
if { [ -n "$cert" ] && [ -z "$cert_key" ]; } || { [ -z "$cert" ] && [ -n "$cert_key" ]; }; then
    echo "release: --cert and --cert-key go together" >&2
    exit 2
fi
[ -z "$key" ] && [ -z "$public_key" ] || command -v minisign >/dev/null || {
    echo "release: minisign missing (Debian package minisign)" >&2
    exit 1
}
[ -z "$cert" ] || command -v osslsigncode >/dev/null || {
    echo "release: osslsigncode missing (Debian package osslsigncode)" >&2
    exit 1
}

# Versions only go up: a host serving an older signed manifest again must
# never take copies back. The signatures already in the dist folder name
# what was released (their trusted comments, below); the same version again
# is a rebuild of the same commit only.
commit=$(git -C "$root" rev-parse HEAD)
for signed in "$dist_root"/*/tarnwick.ver.minisig; do
    [ -f "$signed" ] || continue
    read -r _ released _ _ released_commit < <(sed -n 's/^trusted comment: //p' "$signed") || true
    [ -n "${released:-}" ] || continue
    if [ "$released" = "$version" ] && [ "${released_commit:-}" = "$commit" ]; then
        continue
    fi
    if [ "$(printf '%s\n' "$released" "$version" | sort -V | tail -n 1)" = "$released" ]; then
        echo "release: $version is not newer than $released, signed in $signed" >&2
        exit 1
    fi
done

mkdir -p "$dist_root"
final_dist=$(cd "$dist_root" && pwd)/$version
keep_work=
if [ -n "$work" ]; then
    mkdir -p "$work"
    work=$(cd "$work" && pwd)
    keep_work=1
else
    work=$(mktemp -d)
fi
dist=
cleanup() {
    [ -z "$dist" ] || rm -rf "$dist"
    [ -n "$keep_work" ] || rm -rf "$work"
}
trap cleanup EXIT

# ---- the source --------------------------------------------------------------

if [ -n "$tree" ]; then
    tree=$(cd "$tree" && pwd)
    [ "$(git -C "$tree" rev-parse HEAD)" = "$commit" ] || { echo "release: $tree is not at HEAD" >&2; exit 1; }
    if [ -n "$(git -C "$tree" status --porcelain)" ]; then
        [ -n "$allow_dirty" ] || { echo "release: $tree has changes; commit them first" >&2; exit 1; }
        echo "release: $tree has uncommitted changes: this is not a release of $commit" >&2
    fi
else
    # A copy of exactly the commit: nothing uncommitted, nothing ignored.
    # Kept in --work and brought to the commit in place, so that only the
    # files that changed are newer and the builds redo only those.
    tree=$work/source
    [ -d "$tree/.git" ] || git clone -q --no-checkout "$root" "$tree"
    git -C "$tree" fetch -q "$root" "$commit"
    git -C "$tree" checkout -q --force --detach "$commit"
    git -C "$tree" clean -q -f -d -x
fi
[ -n "$windows_build" ] || windows_build=$work/build-windows
# Every time stamp that ends up in a file is the commit's.
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
export TZ=UTC
echo "release: $version from $commit (SOURCE_DATE_EPOCH $SOURCE_DATE_EPOCH)"

cmake_args=(-DTARNWICK_VERSION="$version")
if [ -n "$public_key" ]; then
    cmake_args+=(-DTARNWICK_UPDATE_PUBLIC_KEY="$(sed -n 2p "$public_key" | tr -d '\r')")
else
    echo "release: unsigned test build: its program installs no update; do not publish it" >&2
fi
# shellcheck disable=SC2206
cmake_args+=(${TARNWICK_RELEASE_CMAKE_ARGS:-})

# Made beside dist/VERSION and moved into place when complete.
dist=$(mktemp -d "$(dirname "$final_dist")/.$version.incomplete.XXXXXX")
chmod 755 "$dist"  # mktemp's folder is the owner's alone
stage=$work/stage
rm -rf "$stage"
mkdir -p "$stage"

export TARNWICK_RELEASE_CERT=$cert TARNWICK_RELEASE_CERT_KEY=$cert_key
sign_authenticode() {  # file
    [ -z "$cert" ] || bash "$tree/scripts/sign-authenticode.sh" "$1"
}

# ---- Windows -----------------------------------------------------------------------

echo "release: building the Windows program"
TARNWICK_WINDOWS_CMAKE_ARGS="${cmake_args[*]}" bash "$tree/scripts/build-windows.sh" "$windows_build" \
    >"$work/build-windows.log" 2>&1 || { tail -n 40 "$work/build-windows.log" >&2; exit 1; }
folder=tarnwick-$version-windows-x64
cp -r "$windows_build/deploy" "$stage/$folder"
sign_authenticode "$stage/$folder/tarnwick.exe"
# The zip and the setup program store file times: the commit's, and the
# entries in one order, so the same commit gives the same bytes.
find "$stage/$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$stage" && find "$folder" -print | LC_ALL=C sort | zip -q -X -D -@ "$dist/$folder.zip")
setup=$dist/Tarnwick.Installer.exe
# NSIS writes the uninstaller while it packs the setup program: it is
# signed then, through the installer build.
TARNWICK_INSTALLER_SIGN=${cert:+1} bash "$tree/scripts/build-installer.sh" "$stage/$folder" "$version" "$setup" \
    >"$work/build-installer.log" 2>&1 || { tail -n 40 "$work/build-installer.log" >&2; exit 1; }
sign_authenticode "$setup"

sha256() { sha256sum "$1" | cut -d' ' -f1; }
printf '%s///Tarnwick %s///%s\n' "$version" "$version" "$(sha256 "$setup")" >"$dist/tarnwick.ver"

minisign_sign() {  # file
    [ -n "$key" ] || return 0
    # The trusted comment has no clock time in it, so the same commit signs
    # to the same bytes (Ed25519 signatures are deterministic).
    minisign -S -s "$key" -m "$1" -t "tarnwick $version $(basename "$1") commit $commit" >/dev/null
    # Made with the key given, checked with the key given.
    minisign -V -q -p "$public_key" -m "$1" >/dev/null ||
        { echo "release: $1 does not verify with $public_key" >&2; exit 1; }
}
# The update key compiled into a built program: the one string in it that is
# a whole minisign key line (the build stores it as such). The manifest's
# signature must verify with exactly that key, or the copies shipped would
# refuse every update after this one.
check_program_key() {  # program
    [ -n "$key" ] || return 0
    local found
    found=$(strings -a -n 56 "$1" | grep -xE 'RW[A-Za-z0-9+/]{54}' | LC_ALL=C sort -u)
    if [ -z "$found" ]; then
        echo "release: $1 has no update key compiled in" >&2
        exit 1
    fi
    if [ "$(printf '%s\n' "$found" | grep -c .)" -ne 1 ]; then
        echo "release: $1 holds more than one key line; cannot tell which one it checks with" >&2
        exit 1
    fi
    printf 'untrusted comment: update key read back from %s\n%s\n' "$1" "$found" >"$work/program-key.pub"
    minisign -V -q -p "$work/program-key.pub" -m "$dist/tarnwick.ver" >/dev/null 2>&1 || {
        echo "release: the manifest's signature does not verify with the key compiled into $1 ($found)" >&2
        exit 1
    }
}
# Signed before anything else is built: the Windows program's key is checked
# as soon as there is a manifest to check it with.
minisign_sign "$dist/tarnwick.ver"
check_program_key "$stage/$folder/tarnwick.exe"

# ---- Debian ------------------------------------------------------------------------

if [ -z "$windows_only" ]; then
    echo "release: building the Debian package"
    deb_build=$work/build-deb
    cmake -S "$tree" -B "$deb_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -U TARNWICK_VERSION -U 'TARNWICK_UPDATE_*' "${cmake_args[@]}" >"$work/build-deb.log" 2>&1 &&
        cmake --build "$deb_build" -j "${TARNWICK_JOBS:-$(nproc)}" >>"$work/build-deb.log" 2>&1 &&
        rm -f "$deb_build"/tarnwick_*.deb &&
        (cd "$deb_build" && cpack -G DEB >>"$work/build-deb.log" 2>&1) ||
        { tail -n 40 "$work/build-deb.log" >&2; exit 1; }
    cp "$deb_build"/tarnwick_*.deb "$dist/"
    # The program as the package ships it.
    dpkg-deb --fsys-tarfile "$dist"/tarnwick_*.deb | tar -xO ./usr/bin/tarnwick >"$work/deb-tarnwick"
    check_program_key "$work/deb-tarnwick"
fi

# ---- what the update host and the package managers get -------------------------------

bash "$tree/scripts/release-manifests.sh" "$version" "$dist" "$download_base"

(cd "$dist" && find . -type f ! -name SHA256SUMS ! -name SHA256SUMS.minisig | sed 's|^\./||' | LC_ALL=C sort |
    xargs sha256sum) >"$dist/SHA256SUMS"
minisign_sign "$dist/SHA256SUMS"

mv "$dist" "$final_dist"
dist=
echo "release: $final_dist"
(cd "$final_dist" && find . -type f | sed 's|^\./|   |' | LC_ALL=C sort)
