#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs them.
#
#   scripts/fuzz.sh [TARGET] [SECONDS]   one target (default: each in turn), 60 s each
#   scripts/fuzz.sh --all SECONDS        every target, then a table: executions and exec/s
#                                        summed over the workers, coverage. The targets that
#                                        start a whole session per input (host_stream,
#                                        config_file) run one at a time on every core; the
#                                        others FUZZ_PARALLEL at once, the cores shared out
#   scripts/fuzz.sh --list               the target names
#
# Each target starts from its seed corpus (tests/fuzz/corpus/TARGET) and the inputs it
# found before (build-fuzz/corpus/TARGET), with its dictionary (tests/fuzz/dict) and a
# time-out of one second per input: a hang is a finding. A finding (crash, hang, leak,
# broken invariant) is written to build-fuzz/findings/TARGET/ and the script exits 1;
# keep it under tests/fuzz/regressions/TARGET/ once it is fixed, where test_fuzz replays it.
# FUZZ_BUILD (build directory), FUZZ_PARALLEL (targets at once, --all only; default up to 4),
# FUZZ_WORKERS (workers per target; default with --all: every core for a whole-session
# target, the cores shared out among the others running at once; otherwise 1) and
# FUZZ_ARGS (extra libFuzzer flags) may be set.
# Several workers run in libFuzzer's fork mode, told not to pass over time-outs and
# out-of-memory inputs, so that a hang still stops the run as a finding.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$here/build-fuzz}
cores=$(nproc)
parallel=${FUZZ_PARALLEL:-4}
[ "$parallel" -gt "$cores" ] && parallel=$cores

targets() {
  for f in "$here"/tests/fuzz/targets/*.cpp; do basename "$f" .cpp; done
}

if [ "${1:-}" = "--list" ]; then
  targets
  exit 0
fi

all=false
if [ "${1:-}" = "--all" ]; then
  all=true
  shift
  seconds=${1:-600}
  names=$(targets)
elif [ -n "${1:-}" ] && ! [[ "$1" =~ ^[0-9]+$ ]]; then
  names=$1
  seconds=${2:-60}
  targets | grep -x "$names" >/dev/null || { echo "fuzz.sh: no target '$names' (try --list)" >&2; exit 2; }
else
  seconds=${1:-60}
  names=$(targets)
fi
# The targets whose every input starts a whole session: thousands of executions a second
# per worker where the others make tens of thousands.
heavy="host_stream config_file"
is_heavy() { [[ " $heavy " == *" $1 "* ]]; }

# The workers of one target.
workers_for() {
  local w
  if ! $all; then
    w=${FUZZ_WORKERS:-1}
  elif is_heavy "$1"; then
    w=${FUZZ_WORKERS:-$cores}
  else
    w=${FUZZ_WORKERS:-$((cores / parallel))}
  fi
  [ "$w" -lt 1 ] && w=1
  echo "$w"
}

# clang and its sanitizer and fuzzer runtimes, besides the packages of the normal build.
need=()
command -v clang++ >/dev/null 2>&1 || need+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'install ok installed' || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

mkdir -p "$build"
CC=clang CXX=clang++ TAVIK_JOBS=${TAVIK_JOBS:-6} "$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIK_FUZZ=ON \
  -DTAVIK_BUILD_TESTS=OFF -DTAVIK_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  >"$build/build.log" 2>&1 || { tail -30 "$build/build.log" >&2; echo "fuzz.sh: the build failed (see $build/build.log)" >&2; exit 2; }

# One target for `seconds`; its libFuzzer log goes to build-fuzz/logs/TARGET.log.
run_one() {
  local name=$1 workers
  workers=$(workers_for "$name")
  local corpus="$build/corpus/$name" findings="$build/findings/$name/" log="$build/logs/$name.log"
  mkdir -p "$corpus" "$findings" "$build/logs"
  local dict=() fork=()
  [ -f "$here/tests/fuzz/dict/$name.dict" ] && dict=("-dict=$here/tests/fuzz/dict/$name.dict")
  [ "$workers" -gt 1 ] && fork=("-fork=$workers" -ignore_timeouts=0 -ignore_ooms=0 -ignore_crashes=0)
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$name" "${dict[@]}" "${fork[@]}" -timeout=1 -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings" ${FUZZ_ARGS:-} "$corpus" "$here/tests/fuzz/corpus/$name" >"$log" 2>&1
}

# executions, exec/s, coverage and features from a finished log. A single worker ends
# with its final statistics; in fork mode each line `#RUNS: cov: .. time: Ns ..` gives the
# executions of all the workers' finished jobs and the seconds since the start (its exec/s
# is the last job's, one worker's).
summary() {
  local name=$1 status=$2 log="$build/logs/$1.log"
  local runs speed cov ft workers
  workers=$(workers_for "$name")
  if [ "$workers" -gt 1 ]; then
    runs=$(sed -n 's/^#\([0-9]*\): cov: .*/\1/p' "$log" | tail -1)
    speed=$(sed -n 's/^#\([0-9]*\): cov: .* time: \([0-9]*\)s .*/\1 \2/p' "$log" | tail -1 |
            awk '$2 > 0 { printf "%d", $1 / $2 }')
  else
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  fi
  cov=$({ grep -o 'cov: [0-9]*' "$log" || true; } | tail -1 | cut -d' ' -f2)
  ft=$({ grep -o 'ft: [0-9]*' "$log" || true; } | tail -1 | cut -d' ' -f2)
  printf '%-16s %12s %10s %8s %8s %8s  %s\n' "$name" "${runs:-?}" "${speed:-?}" "$workers" "${cov:-?}" "${ft:-?}" "$status"
}

failed=0
mkdir -p "$build/logs"
if $all; then
  for name in $names; do
    is_heavy "$name" || continue
    if run_one "$name"; then echo ok; else echo FINDING; fi >"$build/logs/$name.status"
  done
  for name in $names; do
    is_heavy "$name" && continue
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    ( if run_one "$name"; then echo ok; else echo FINDING; fi >"$build/logs/$name.status" ) &
  done
  wait
else
  for name in $names; do
    if run_one "$name"; then echo ok; else echo FINDING; fi >"$build/logs/$name.status"
  done
fi

echo "$($all && echo "$parallel targets at once (each whole-session target alone), ")$(nproc) cores; $(uptime | sed 's/.*load/load/')"
printf '%-16s %12s %10s %8s %8s %8s  %s\n' target executions exec/s workers cov ft result
for name in $names; do
  s=$(cat "$build/logs/$name.status" 2>/dev/null || echo FINDING)
  summary "$name" "$s"
  if [ "$s" != ok ]; then
    failed=1
    echo "  see $build/logs/$name.log and $build/findings/$name/" >&2
    grep -m3 -E 'ERROR: |fuzz finding|runtime error|Test unit written' "$build/logs/$name.log" | sed 's/^/  /' >&2 || true
  fi
done
exit $failed
