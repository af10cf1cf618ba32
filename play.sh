#!/usr/bin/env bash
# Builds the game and plays it in a window; with no display it says so and runs the headless
# game instead. Extra flags go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build/gcc -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/gcc -j "$(nproc)" --target duskcrow
exec build/gcc/src/duskcrow "$@"
