#!/usr/bin/env bash
# Makes the update test's own trust: a certificate for the loopback update server and a
# minisign key pair without a password, in DIR. The test program is built to trust exactly
# these; nothing else does.
# Usage: make_fixture.sh DIR
set -euo pipefail
dir=$1
mkdir -p "$dir"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 3650 \
  -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" \
  -keyout "$dir/server.key" -out "$dir/server.pem" 2>/dev/null
minisign -G -W -f -p "$dir/minisign.pub" -s "$dir/minisign.key" >/dev/null </dev/null
# The program's setting is the public-key file in Base64.
base64 -w0 "$dir/minisign.pub" >"$dir/minisign.pub.base64"
