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
  librsvg2-bin optipng pngquant python3 python3-numpy sox libsox-fmt-base
  fonts-lxgw-wenkai python3-fonttools
  clang libclang-rt-14-dev
  chromium
  webkit2gtk-driver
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

# npm comes with some node packages and not with Debian's: take Debian's only when there is none.
if ! command -v npm >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
fi

# The browser tests' npm packages, as tests/web/package.json and its lock name them (playwright-core
# drives Debian's chromium, never a browser of its own), go into build/node with npm ci whenever
# the lock differs from the one last installed there; npm's cache serves them without the network
# when it has them.
root="$(cd "$(dirname "$0")/.." && pwd)"
lock="$root/tests/web/package-lock.json"
node_dir="$root/build/node"
if ! cmp -s "$lock" "$node_dir/installed-lock.json"; then
  mkdir -p "$node_dir"
  exec 8>"$node_dir/.install.lock"
  flock 8
  if ! cmp -s "$lock" "$node_dir/installed-lock.json"; then
    rm -f "$node_dir/installed-lock.json"
    cp "$root/tests/web/package.json" "$lock" "$node_dir/"
    (cd "$node_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
    cp "$lock" "$node_dir/installed-lock.json"
  fi
fi
