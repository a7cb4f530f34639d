#!/usr/bin/env bash
# Builds every fuzz target of a clang build folder configured with -DFUZZ=ON and
# runs each for SECONDS from its seeds, JOBS at a time. New inputs go to a
# working corpus under the build folder; an input that crashes, leaks or hangs a
# target is copied to the target's testdata/fuzz_crashes/<target>/, where the
# target's replay test (run by every ./check) finds it from then on.
# Usage: scripts/fuzz.sh BUILD SECONDS JOBS
set -euo pipefail
build="$1"
seconds="$2"
jobs="$3"
manifest="$build/fuzz_targets.txt"
[[ -f "$manifest" ]] || { echo "fuzz: $manifest is missing (configure with clang and -DFUZZ=ON)" >&2; exit 1; }

mapfile -t lines < <(grep -v '^$' "$manifest")
names=()
for line in "${lines[@]}"; do names+=("${line%%$'\t'*}"); done
cmake --build "$build" -j"$jobs" --target "${names[@]}"

work="$build/fuzz"
# What a system library keeps for the whole process is not a leak of ours.
export lsan_supp
lsan_supp="$(cd "$(dirname "$0")" && pwd)/lsan.supp"
mkdir -p "$work"
run_one() {
  local name="$1" binary="$2" crashes="$3" seeds="$4" seconds="$5" work="$6"
  local corpus="$work/$name/corpus" artifacts="$work/$name/artifacts/"
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  local seed_args=()
  IFS=',' read -r -a seed_args <<<"$seeds"
  local status=0
  # Kept crash inputs first run as seeds too: a mended one must stay mended.
  [[ -d "$crashes" ]] && seed_args+=("$crashes")
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$lsan_supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "${seed_args[@]}" >"$work/$name/log.txt" 2>&1 || status=$?
  local found=("$artifacts"*)
  if [[ $status -ne 0 || -e "${found[0]}" ]]; then
    mkdir -p "$crashes"
    [[ -e "${found[0]}" ]] && cp "${found[@]}" "$crashes/"
    echo "FAILED $name (exit $status): see $work/$name/log.txt; inputs kept in $crashes"
    return 1
  fi
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log.txt" | grep -o '[0-9]*$' || echo '?')
  echo "ok     $name: $runs runs in ${seconds}s"
}
export -f run_one

failed=0
printf '%s\n' "${lines[@]}" |
  xargs -d '\n' -P "$jobs" -I{} bash -c 'IFS=$'"'"'\t'"'"' read -r n b c s <<<"$1"; run_one "$n" "$b" "$c" "$s" "$2" "$3"' _ {} "$seconds" "$work" ||
  failed=1
if [[ $failed -ne 0 ]]; then
  echo "fuzz: a target failed; its inputs are kept beside its sources" >&2
  exit 1
fi
echo "fuzz: ${#names[@]} targets ran ${seconds}s each without a failure"
