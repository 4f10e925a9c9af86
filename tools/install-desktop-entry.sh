#!/usr/bin/env bash
# Installs the desktop entry of a build (the one beside its program) and the program's icons for
# the current user, and makes the program the handler of links of the scheme `oxel`.
set -euo pipefail
build=$1
cd "$(dirname "$0")/.."

shopt -s nullglob
entries=("$build"/*.desktop)
if ((${#entries[@]} != 1)); then
  echo "expected one desktop entry in $build, found ${#entries[@]}" >&2
  exit 1
fi
entry=${entries[0]}
id=$(basename "$entry" .desktop)
data_home=${XDG_DATA_HOME:-$HOME/.local/share}

install -D -m 644 "$entry" "$data_home/applications/$id.desktop"
for icon in 32x32:32x32 128x128:128x128 128x128@2x:256x256; do
  install -D -m 644 "config/icons/${icon%%:*}.png" "$data_home/icons/hicolor/${icon##*:}/apps/$id.png"
done
if command -v update-desktop-database >/dev/null; then
  update-desktop-database "$data_home/applications"
fi
if command -v xdg-mime >/dev/null; then
  xdg-mime default "$id.desktop" x-scheme-handler/oxel
fi
echo "installed $data_home/applications/$id.desktop"
