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
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
node build/web/src/duskcrow.js --headless --frames 120 --data-dir "$scratch/data"
# Both builds play the full game to the same bytes: the verdict on success, everything on failure.
if ! DUSKCROW_WEB_RUNNER="$PWD/build/web/src/duskcrow.js" build/gcc/tests/duskcrow_app_tests \
  --gtest_filter='FullGameScriptTest.ThePhoneBuildPlaysTheSameGameToTheByte' >"$scratch/same-game.log" 2>&1; then
  cat "$scratch/same-game.log"
  exit 1
fi
grep -E '^\[  PASSED' "$scratch/same-game.log" || { cat "$scratch/same-game.log"; echo "the two builds were not compared"; exit 1; }
# --- hardening: the tests once more under ASan+UBSan, and every fuzzer for a few seconds ---
# clang, -O1: a build folder of its own. It is also the clang build of everything (the benchmarks
# are built, not run), so clang's warnings stop CI as g++'s do. The GL driver unloads itself
# before the process ends, so its leaks cannot be told apart from ours: the window tests run with
# leak checks off and every other test with them on.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DDUSKCROW_WERROR=ON -DDUSKCROW_BENCH=ON -DDUSKCROW_FUZZ=ON
cmake --build build/sanitize -j "$jobs"
gl_tests='^(UiWindowTest|WindowRunnerTest)\.'
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -E "$gl_tests"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=0 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -R "$gl_tests"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 tests/fuzz/run.sh build/sanitize 5
# --- end of hardening ---
# The phone page in a real browser, and what its first load weighs.
ctest --test-dir build/web --output-on-failure -j "$jobs"
node tests/web/size-report.js build/web/page
echo "all tests passed"
