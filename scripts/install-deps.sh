#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those not yet installed.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libglm-dev
  libimgui-dev libstb-dev libfreetype-dev fonts-dejavu-core
  libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev
  libboost-dev libbullet-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  ffmpeg varna default-jre-headless
  gromacs
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi
