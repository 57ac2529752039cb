# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that build a library for Windows from Debian's own
# source package.
#
#   install_for_source_build WHO PACKAGE...
#
# Installs the packages that are missing and makes sure `apt-get source`
# can reach Debian's source packages. WHO names the calling script in its
# messages. Needs root only when something is missing; exits 2 otherwise.

tarnwick_debian_sources=/etc/apt/sources.list.d/tarnwick-debian-src.sources

install_for_source_build() {
    local who=$1
    shift
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && [ -f "$tarnwick_debian_sources" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "$who: needs root for packages and the deb-src entry" >&2
        exit 2
    fi
    # Source packages of the suites this machine already uses, in a file of
    # our own so the system's own list stays as it is.
    if [ ! -f "$tarnwick_debian_sources" ]; then
        cat >"$tarnwick_debian_sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    fi
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    [ ${#missing[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
        install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
