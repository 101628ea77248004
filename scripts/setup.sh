#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with; skips what is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libfontconfig-dev
  # Fallback fonts for the scripts DejaVu lacks (download sizes): Indic and Thai (1.4 MB),
  # Chinese and Japanese (1.8 MB), Korean (10 MB), colour emoji (10 MB).
  fonts-noto-ui-core fonts-droid-fallback fonts-nanum fonts-noto-color-emoji
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libsimdjson-dev nlohmann-json3-dev
  libzip-dev unzip zlib1g-dev
  libspng-dev libjpeg62-turbo-dev
  libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libicu-dev
  desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin dpkg-dev file help2man
  xdg-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "setup: installing ${missing[*]}" >&2
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
