#!/usr/bin/env bash
# Times dbclean on a generated ~100 MB database against copying the same file with cp, and
# reports dbclean's peak memory. Usage: bench/run_dbclean_bench.sh [BUILD_DIR] [MEGABYTES] [RUNS]
# BUILD_DIR must be configured with -DSDS_BUILD_BENCH=ON (it holds dbclean and dbclean_bench_gen).
set -euo pipefail

build_dir=$(cd "${1:-build}" && pwd)
megabytes=${2:-100}
runs=${3:-5}
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$build_dir/dbclean_bench_gen" Qrv7Spd.sds "$megabytes"
size=$(stat -c %s Qrv7Spd.sds)
cat Qrv7Spd.sds > /dev/null  # both contenders start from a warm page cache

now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1e6 }'; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

cp_times=() clean_times=()
for ((i = 0; i < runs; i++)); do
    rm -f copy.sds Qrv7Spd.out
    t0=$(now_ms); cp Qrv7Spd.sds copy.sds; t1=$(now_ms)
    cp_times+=("$(elapsed "$t0" "$t1")")
    t0=$(now_ms); "$build_dir/dbclean" < /dev/null > transcript.txt; t1=$(now_ms)
    clean_times+=("$(elapsed "$t0" "$t1")")
done

rm -f Qrv7Spd.out
/usr/bin/time -f "%M" -o peak_kb.txt "$build_dir/dbclean" < /dev/null > /dev/null
peak_kb=$(tail -n 1 peak_kb.txt)
out_size=$(stat -c %s Qrv7Spd.out)

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
cp_ms=$(median "${cp_times[@]}")
clean_ms=$(median "${clean_times[@]}")

echo "database:          $size bytes -> Qrv7Spd.out $out_size bytes"
echo "cp (ms):           ${cp_times[*]}  median $cp_ms"
echo "dbclean (ms):      ${clean_times[*]}  median $clean_ms"
awk -v c="$clean_ms" -v p="$cp_ms" 'BEGIN { printf "time ratio:        %.2f x cp\n", c / p }'
awk -v k="$peak_kb" -v s="$size" 'BEGIN { printf "peak memory:       %.1f MB = %.2f x the file size\n", k / 1024, k * 1024 / s }'
