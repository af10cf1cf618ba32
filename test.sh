#!/usr/bin/env bash
# Builds everything (desktop toolchain and phone toolchain) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/gcc -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUSKCROW_WERROR=ON
cmake --build build/gcc -j "$jobs"
ctest --test-dir build/gcc --output-on-failure -j "$jobs"

# The phone toolchain must keep building the same sources.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUSKCROW_WERROR=ON
cmake --build build/web -j "$jobs"
node build/web/src/duskcrow.js --headless --frames 120 --data-dir "$(mktemp -d)"
# Both builds play the full game to the same bytes.
DUSKCROW_WEB_RUNNER="$PWD/build/web/src/duskcrow.js" build/gcc/tests/duskcrow_tests \
  --gtest_filter='FullGameScriptTest.ThePhoneBuildPlaysTheSameGameToTheByte' 2>/dev/null \
  | grep -E '^\[  (PASSED|FAILED|SKIPPED)' ; test "${PIPESTATUS[0]}" -eq 0
echo "all tests passed"
