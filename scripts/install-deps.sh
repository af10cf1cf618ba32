#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libstb-dev libopenal-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  emscripten nodejs
  libsdl2-dev libgles-dev
  xvfb xauth
  librsvg2-bin optipng python3 python3-numpy sox libsox-fmt-base
  fonts-lxgw-wenkai python3-fonttools
  clang libclang-rt-14-dev
)

find_missing() {
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
}

find_missing
if ((${#missing[@]})); then
  # Several builds may start at once; one installs while the others wait, then look again.
  exec 9>/tmp/duskcrow-install-deps.lock
  flock 9
  find_missing
fi
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
