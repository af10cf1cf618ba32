#!/usr/bin/env bash
# Builds the game and plays it in a window; with no display it says so and runs the headless
# game instead. Extra flags go to the game (see --help).
#   ./play.sh --web [--port N]   builds the phone page and serves it for phones on this network
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

if [ "${1:-}" = --web ]; then
  port=8080
  shift
  while (($#)); do
    case "$1" in
      --port) port="${2:?--port needs a number}"; shift 2 ;;
      *) echo "play.sh --web: unknown flag '$1' (only --port N)" >&2; exit 2 ;;
    esac
  done
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/web -j "$(nproc)" --target duskcrow_page
  address=$(hostname -I 2>/dev/null | awk '{print $1}')
  echo "The phone page is in build/web/page (copy that folder to any static host)."
  echo "Open http://${address:-this-machine}:$port/ on a phone on the same network, or http://localhost:$port/ here."
  exec python3 -m http.server "$port" --bind 0.0.0.0 --directory build/web/page
fi

cmake -S . -B build/gcc -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/gcc -j "$(nproc)" --target duskcrow
exec build/gcc/src/duskcrow "$@"
