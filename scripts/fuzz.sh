#!/usr/bin/env bash
# Fuzzing campaigns: builds the libFuzzer targets in fuzz/ with AddressSanitizer
# and UndefinedBehaviorSanitizer (scripts/sanitize.sh --build, into
# ./build-sanitize) and runs each target, or the ones named, one after another.
#
#   scripts/fuzz.sh                     every target, 10,000,000 executions each
#   scripts/fuzz.sh csv tidy            only these (the part after fuzz_)
#   RUNS=100000 scripts/fuzz.sh         fewer executions
#   MAX_TIME=3600 scripts/fuzz.sh http  stop after an hour even if RUNS is not reached
#   RSS_LIMIT_MB=8192                   the process's memory limit (a single allocation
#                                       over 2 GB is a finding whatever it is)
#
# Each run starts from the checked-in seeds (fuzz/corpus/<reader>) and the past
# findings (fuzz/regressions/<reader>) plus what earlier runs found
# (<build>/fuzz/work/<reader>, where new inputs go), runs at low priority, and
# prints its executions, coverage (libFuzzer's cov: edges, ft: features) and
# findings. A finding stops that target's run; the input is kept in
# <build>/fuzz/findings/<reader>/ (crash-*, leak-*, timeout-*, oom-*). Fix the
# reader, then copy the input into fuzz/regressions/<reader>/ so that the
# sanitizer test suite replays it from then on. Exit status 1 when any target
# had a finding. The full libFuzzer log of each run is <build>/fuzz/<reader>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-sanitize}"
RUNS="${RUNS:-10000000}"
MAX_TIME="${MAX_TIME:-0}"
# The sanitizer's allocator keeps freed memory for reuse, so a long run's
# resident size grows far beyond what is live (2 GB after 2.8 million line
# reader runs with 24 MB live): the resident limit is generous, and a single
# allocation over 2 GB still counts as a finding.
RSS_LIMIT_MB="${RSS_LIMIT_MB:-8192}"

readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for src in fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    readers+=("${name#fuzz_}")
  done
fi
targets=()
for r in "${readers[@]}"; do
  [ -f "fuzz/fuzz_$r.cpp" ] || { echo "no fuzz target fuzz/fuzz_$r.cpp" >&2; exit 2; }
  targets+=("fuzz_$r")
done
BUILD_DIR="$BUILD_DIR" bash scripts/sanitize.sh --build "${targets[@]}"

ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer || true)}"
export ASAN_SYMBOLIZER_PATH
# Recording where each block was allocated costs the allocation-heavy targets
# about a tenth of their speed; a finding's input replayed by hand (or by the
# sanitizer test suite) reports those stacks in full.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=0}"
out="$BUILD_DIR/fuzz"
status=0
printf '%-12s %12s %8s %8s %s\n' target executions cov ft findings
for r in "${readers[@]}"; do
  work="$out/work/$r"
  findings="$out/findings/$r"
  mkdir -p "$work" "$findings"
  inputs=("$work" "fuzz/corpus/$r")
  [ -d "fuzz/regressions/$r" ] && inputs+=("fuzz/regressions/$r")
  log="$out/$r.log"
  set +e
  nice -n 10 "$BUILD_DIR/fuzz/fuzz_$r" -runs="$RUNS" -max_total_time="$MAX_TIME" -timeout=30 \
    -rss_limit_mb="$RSS_LIMIT_MB" -malloc_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "${inputs[@]}" >"$log" 2>&1
  rc=$?
  set -e
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  last=$(grep -E '^#[0-9]+' "$log" | grep -E 'cov: ' | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  found="none"
  if [ "$rc" -ne 0 ]; then
    status=1
    found=$(grep -m1 -E 'ERROR: |property does not hold|Test unit written' "$log" | head -c 200 || true)
    found="${found:-exit status $rc} (see $log)"
  fi
  printf '%-12s %12s %8s %8s %s\n' "$r" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$found"
done
exit $status
