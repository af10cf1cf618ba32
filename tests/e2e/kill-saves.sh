#!/bin/sh
# A long kill campaign over the full-game script: the headless runner is killed with SIGKILL at
# random moments ROUNDS times (500 unless given), and each kill's save is checked as
# tests/e2e/KilledSaveTest.cpp says; the last line counts the corrupt, torn and lost saves.
# Usage: tests/e2e/kill-saves.sh [build folder] [rounds]
set -e
build=${1:-build/gcc}
rounds=${2:-500}
DUSKCROW_KILL_ROUNDS=$rounds exec "$build/tests/duskcrow_app_tests" \
  --gtest_filter='KilledSaveTest.AKillAtAnyMoment*'
