#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the certificates the update tests serve and trust, into
# tests/fixtures/update-tls. The results are committed, so the tests never
# generate anything; run this again only to replace them.
#   ca.pem                the test certificate authority the tests trust
#   server.pem/.key       signed by it, valid for the name "localhost" only
#                         (not for the address 127.0.0.1, so connecting by
#                         address is a host-name mismatch)
#   untrusted.pem/.key    self-signed for "localhost", trusted by nobody
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/tests/fixtures/update-tls"
days=36500
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/server.ext" <<'EXT'
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
EXT

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days "$days" \
  -subj "/CN=Tarnwick test authority" -keyout "$work/ca.key" -out "$out/ca.pem" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"

openssl req -new -newkey rsa:2048 -nodes -sha256 -subj "/CN=localhost" \
  -keyout "$out/server.key" -out "$work/server.csr"
openssl x509 -req -in "$work/server.csr" -CA "$out/ca.pem" -CAkey "$work/ca.key" \
  -CAserial "$work/ca.srl" -CAcreateserial -sha256 -days "$days" -extfile "$work/server.ext" -out "$out/server.pem"

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days "$days" -subj "/CN=localhost" \
  -addext "subjectAltName=DNS:localhost" -keyout "$out/untrusted.key" -out "$out/untrusted.pem"

# The authority's key is thrown away: nothing can be signed by it later.
openssl verify -CAfile "$out/ca.pem" "$out/server.pem"
