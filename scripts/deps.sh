#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Usage: scripts/deps.sh play|check
set -euo pipefail

common=(
  cmake ninja-build g++ pkg-config ccache
  libsqlite3-dev libssl-dev zlib1g-dev libcurl4-openssl-dev libexpat1-dev libpcre2-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfontconfig-dev libpng-dev libturbojpeg0-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  fonts-noto-core fonts-dejavu-core myspell-fa aspell-fa sox libicu-dev libbullet-dev
  libboost-stacktrace-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
check_only=(ffmpeg libfribidi-dev libcpp-httplib-dev xvfb xdotool x11-xkb-utils libpugixml-dev libimgui-dev clang libclang-rt-14-dev)

packages=("${common[@]}")
if [[ "${1:-}" == check ]]; then
  packages+=("${check_only[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq </dev/null
apt-get install -y -qq "${missing[@]}" </dev/null
