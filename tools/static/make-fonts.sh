#!/usr/bin/env bash
# Builds the brand typeface files under web/public/fonts/adventure/ from Debian's Open Sans
# (package fonts-open-sans), which stands in for the brand's own typeface, and woff2_compress
# (package woff2). The SemiBold faces are the Bold files, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=/usr/share/fonts/truetype/open-sans
out=web/public/fonts/adventure
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

cp "$source_dir/OpenSans-Regular.ttf" "$work/Raradodov-Regular.ttf"
cp "$source_dir/OpenSans-Bold.ttf" "$work/Raradodov-Bold.ttf"
cp "$source_dir/OpenSans-Light.ttf" "$work/Raradodov-Light.ttf"
for face in Regular Bold Light; do
  woff2_compress "$work/Raradodov-$face.ttf" >/dev/null 2>&1
done
cp "$work/Raradodov-Bold.ttf" "$work/Raradodov-SemiBold.ttf"
cp "$work/Raradodov-Bold.woff2" "$work/Raradodov-SemiBold.woff2"

for file in Regular.ttf Regular.woff2 SemiBold.ttf SemiBold.woff2 Bold.ttf Bold.woff2 Light.woff2; do
  cp "$work/Raradodov-$file" "$out/"
done
