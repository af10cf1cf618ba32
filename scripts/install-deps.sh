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

# The browser tests drive Debian's chromium with playwright-core from npm (never a browser of its own).
playwright_version=1.66.1
node_dir="$(cd "$(dirname "$0")/.." && pwd)/build/node"
if ! grep -qs "\"version\": \"$playwright_version\"" "$node_dir/node_modules/playwright-core/package.json"; then
  mkdir -p "$node_dir"
  (cd "$node_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --no-save --loglevel=error \
    "playwright-core@$playwright_version")
fi
