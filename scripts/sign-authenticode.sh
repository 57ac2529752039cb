#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Signs one Windows executable in place with Authenticode (osslsigncode),
# with the certificate and key that scripts/release.sh was given:
#
#   TARNWICK_RELEASE_CERT=cert.pem TARNWICK_RELEASE_CERT_KEY=key.pem scripts/sign-authenticode.sh FILE
#
# The installer build calls it for the uninstaller, which NSIS writes while
# it packs the setup program.
set -euo pipefail
file=$1
: "${TARNWICK_RELEASE_CERT:?}" "${TARNWICK_RELEASE_CERT_KEY:?}"
# The signing time is the commit's when the release gives one, so that a
# signed file is the same bytes on every run too.
when=()
[ -z "${SOURCE_DATE_EPOCH:-}" ] || when=(-time "$SOURCE_DATE_EPOCH")
osslsigncode sign -certs "$TARNWICK_RELEASE_CERT" -key "$TARNWICK_RELEASE_CERT_KEY" -n Tarnwick -h sha256 \
    "${when[@]}" -in "$file" -out "$file.signed" >/dev/null
mv "$file.signed" "$file"
