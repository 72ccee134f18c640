#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12; does nothing when all is there.
set -euo pipefail
packages=(cmake g++ clang make pkg-config qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libpcre2-dev
          libclang-rt-14-dev fonts-liberation xvfb xauth fuse3 libfuse3-dev fusefat dosfstools imagemagick librsvg2-bin
          libicu-dev dpkg-dev file lintian desktop-file-utils appstream man-db
          libexiv2-dev libtag1-dev exiv2 sox libsox-fmt-all flac lame vorbis-tools opus-tools libimage-exiftool-perl)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
