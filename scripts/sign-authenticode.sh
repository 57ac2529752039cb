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
osslsigncode sign -certs "$TARNWICK_RELEASE_CERT" -key "$TARNWICK_RELEASE_CERT_KEY" -n Tarnwick -h sha256 \
    -in "$file" -out "$file.signed" >/dev/null
mv "$file.signed" "$file"
