#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each test group (a preset: configured, built and its ctest run) to its end even when an
# earlier one failed, then prints one line per group and exits non-zero when any failed.
# usage: test-groups.sh JOBS PRESET...
set -u
[ $# -ge 2 ] || { echo "usage: test-groups.sh JOBS PRESET..." >&2; exit 2; }
jobs=$1
shift
summary=""
any_failed=0
for preset in "$@"; do
  echo "== $preset =="
  start=$(date +%s)
  results="$PWD/build/$preset/test-results.xml"
  rm -f "$results"
  problem=""
  if ! cmake --preset "$preset"; then
    problem="configure failed"
  elif ! cmake --build --preset "$preset" -j "$jobs"; then
    problem="build failed"
  else
    # ctest's own status says whether any failed; the results file says how many of each.
    ctest --preset "$preset" -j "$jobs" --output-junit "$results" || problem="tests failed"
  fi
  seconds=$(($(date +%s) - start))
  # ctest's JUnit file opens with one testsuite element that holds the counts.
  suite=""
  [ ! -f "$results" ] || suite=$(tr '\n\t' '  ' <"$results" | grep -o '<testsuite [^>]*>' | head -n 1)
  count() { echo "$suite" | sed -n "s/.* $1=\"\([0-9]*\)\".*/\1/p"; }
  tests=$(count tests)
  if [ -n "$tests" ]; then
    failed=$(count failures)
    skipped=$(($(count skipped) + $(count disabled)))
    passed=$((tests - failed - skipped))
    line=$(printf '%-8s %5d tests %5d passed %4d failed %4d skipped %6d s' \
      "$preset" "$tests" "$passed" "$failed" "$skipped" "$seconds")
  else
    line=$(printf '%-8s %-48s %6d s' "$preset" "${problem:-no test results}" "$seconds")
    [ -n "$problem" ] || problem="no test results"
  fi
  [ -z "$problem" ] || { any_failed=1; line="$line   FAILED"; }
  summary="$summary$line
"
done
echo "== every group: tests, passed, failed, skipped, time (configure, build and tests) =="
printf '%s' "$summary"
exit "$any_failed"
