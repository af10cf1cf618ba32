#!/usr/bin/env bash
# Runs every fuzzer of a build folder for SECONDS each, seeded from our own files:
#   tests/fuzz/run.sh build/sanitize 5        (the test command's short pass)
#   tests/fuzz/run.sh build/sanitize 3600     (a long campaign, an hour a fuzzer)
# Each fuzzer grows its corpus under <build>/fuzz/corpus/<name>; an input that crashes (or hangs,
# or runs out of memory) is left as <build>/fuzz/crashes/<name>-crash-... (-timeout-, -oom-) and
# the run fails, naming that file: add it to tests/fixtures/bad-input with the behaviour it must
# get, in tests/app/BadInputTest.cpp. That folder seeds every fuzzer, so each run tries the old
# crashers again.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: tests/fuzz/run.sh BUILD_FOLDER SECONDS [FUZZER...]}
seconds=${2:?usage: tests/fuzz/run.sh BUILD_FOLDER SECONDS [FUZZER...]}
shift 2

declare -A seeds=(
  [fuzz_store]="tests/fuzz/seeds/store"
  [fuzz_scene]="assets/scenes assets/scenes/templates"
  [fuzz_status_map]="tests/fuzz/seeds/status"
  [fuzz_input_script]="assets/scripts"
  [fuzz_png]="assets/Art assets/Story"
  [fuzz_wav]="assets/Audio"
  [fuzz_ogg]="assets/Audio"
)
fuzzers=("$@")
((${#fuzzers[@]})) || fuzzers=(fuzz_store fuzz_scene fuzz_status_map fuzz_input_script fuzz_png fuzz_wav fuzz_ogg)

mkdir -p "$build/fuzz/crashes"
for name in "${fuzzers[@]}"; do
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  # shellcheck disable=SC2086  # the seed folders are a word list
  "$build/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz/crashes/$name-" "$corpus" ${seeds[$name]} tests/fixtures/bad-input \
    2>"$build/fuzz/$name.log" || {
      tail -40 "$build/fuzz/$name.log"
      # libFuzzer names the input it kept (crash-, timeout-, oom- or leak-...).
      kept=$(grep -o 'Test unit written to .*' "$build/fuzz/$name.log" | sed 's/^Test unit written to //' | tail -1)
      echo "$name failed on ${kept:-an input it did not keep (see $build/fuzz/$name.log)}"
      exit 1
    }
  echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz/$name.log" | grep -o '[0-9]*$') runs in ${seconds}s"
done
