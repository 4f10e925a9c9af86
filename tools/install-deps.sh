#!/usr/bin/env bash
# Installs the Debian and npm packages the build and the tests need.
# Idempotent, and quick when everything is already present.
set -euo pipefail
cd "$(dirname "$0")/.."

debian_packages=(
  g++ cmake ninja-build pkg-config
  libwebkit2gtk-4.1-dev libgtk-3-dev libayatana-appindicator3-dev
  libbrotli-dev nlohmann-json3-dev libxss-dev libsodium-dev libcurl4-openssl-dev libspdlog-dev libpcre2-dev libpng-dev
  libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libgtest-dev libgmock-dev libbenchmark-dev libssl-dev minisign openssl
  xvfb xauth dbus dbus-x11 imagemagick x11-apps webkit2gtk-driver xdotool adwaita-icon-theme python3-gi wrk
  desktop-file-utils
  chromium
  clang-16 libclang-rt-16-dev
)

missing=()
installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${debian_packages[@]}" 2>/dev/null || true)
for package in "${debian_packages[@]}"; do
  grep -qx "$package installed" <<<"$installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  echo "installing: ${missing[*]}"
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
fi

command -v npm >/dev/null || { echo "Node.js with npm is required" >&2; exit 1; }

# npm: reinstall only when the lock file changed since the last install.
install_npm() {
  local dir=$1
  if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
     [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund)
  fi
}
install_npm web
