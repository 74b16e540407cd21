#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Mivaro need; only the missing
# ones, without questions. Needs root when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
  qt6-tools-dev qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  nlohmann-json3-dev libsqlite3-dev libpng-dev zlib1g-dev
  fonts-liberation fonts-wqy-microhei
  dpkg-dev file desktop-file-utils appstream
)
# `--screenshot`: also what scripts/screenshot.sh drives the program with.
if [[ "${1:-}" == --screenshot ]]; then
  packages+=(xvfb xdotool openbox imagemagick)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Run this script as root (or: sudo apt-get install ${missing[*]})." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
