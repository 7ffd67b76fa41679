#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs them all side by side for the given number of seconds, each starting
# from its seed corpus fuzz/corpus/<target>/ (new inputs go to build-fuzz/corpus/<target>/).
# A finding stops its target, is kept as build-fuzz/findings/<target>/crash-* and fails the
# script: fix it, and add the input to the seed corpus with the fix.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (default: 30 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(dbmaint_read dbmaint_edit dbmaint_from_json ship_list dbclean)

scripts/install-deps.sh fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DSDS_BUILD_FUZZ=ON -DSDS_BUILD_TESTS=OFF -DSDS_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
run_target() {
  local target=$1 corpus=build-fuzz/corpus/$1 findings=build-fuzz/findings/$1
  mkdir -p "$corpus" "$findings"
  # A target whose inputs are words (member names) has them as a dictionary.
  local dict=()
  [ ! -f "fuzz/$target.dict" ] || dict=(-dict="fuzz/$target.dict")
  # -timeout: an input that takes this long is a hang, and a finding.
  "build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${dict[@]}" "$corpus" "fuzz/corpus/$target" \
    >"build-fuzz/$target.log" 2>&1
}

failed=()
pids=()
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=("$!")
done
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || failed+=("${targets[$i]}")
done

for target in "${targets[@]}"; do
  echo "== fuzz_$target: $(grep -E '^stat::number_of_executed_units' "build-fuzz/$target.log" | awk '{print $2}') runs in ${seconds} s, corpus $(ls "build-fuzz/corpus/$target" | wc -l) inputs"
done
if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "== fuzz_$target found a problem; the last lines of build-fuzz/$target.log:" >&2
    tail -n 40 "build-fuzz/$target.log" >&2
  done
  exit 1
fi
