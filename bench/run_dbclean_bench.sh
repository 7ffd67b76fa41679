#!/usr/bin/env bash
# Times dbclean on a generated ~100 MB database against copying the same file with cp, and
# reports dbclean's peak memory. The runs of the two alternate, each after a sync, and both the
# wall time and the CPU time (user + system) are reported.
# Usage: bench/run_dbclean_bench.sh [BUILD_DIR] [MEGABYTES] [RUNS]
# BUILD_DIR must be configured with -DSDS_BUILD_BENCH=ON (it holds dbclean and dbclean_bench_gen).
set -euo pipefail

build_dir=$(cd "${1:-build}" && pwd)
megabytes=${2:-100}
runs=${3:-15}
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$build_dir/dbclean_bench_gen" Qrv7Spd.sds "$megabytes"
size=$(stat -c %s Qrv7Spd.sds)
cat Qrv7Spd.sds > /dev/null  # both contenders start from a warm page cache

elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }

# Runs one command after a sync, with standard input from /dev/null and standard output to
# out.txt; appends its wall time to the array named by $1 and its CPU time (user + system) to
# the array named by $2. The clock is read by the shell itself, so that no helper process is
# timed along with the command.
timed() {
    local -n walls=$1 cpus=$2
    shift 2
    sync
    local t0=$EPOCHREALTIME
    /usr/bin/time -f "%U %S" -o cpu.txt "$@" < /dev/null > out.txt
    local t1=$EPOCHREALTIME
    walls+=("$(elapsed_ms "$t0" "$t1")")
    cpus+=("$(awk '{ printf "%.0f", ($1 + $2) * 1000 }' cpu.txt)")
}

cp_times=() cp_cpu=() clean_times=() clean_cpu=()
for ((i = 0; i < runs; i++)); do
    rm -f copy.sds Qrv7Spd.out
    timed cp_times cp_cpu cp Qrv7Spd.sds copy.sds
    timed clean_times clean_cpu "$build_dir/dbclean"
done

rm -f Qrv7Spd.out
/usr/bin/time -f "%M" -o peak_kb.txt "$build_dir/dbclean" < /dev/null > /dev/null
peak_kb=$(tail -n 1 peak_kb.txt)
out_size=$(stat -c %s Qrv7Spd.out)

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
cp_ms=$(median "${cp_times[@]}")
clean_ms=$(median "${clean_times[@]}")
cp_cpu_ms=$(median "${cp_cpu[@]}")
clean_cpu_ms=$(median "${clean_cpu[@]}")

echo "database:          $size bytes -> Qrv7Spd.out $out_size bytes, $runs runs each"
echo "cp wall (ms):      ${cp_times[*]}"
echo "dbclean wall (ms): ${clean_times[*]}"
echo "cp cpu (ms):       ${cp_cpu[*]}"
echo "dbclean cpu (ms):  ${clean_cpu[*]}"
echo "median cp:         wall $cp_ms ms, cpu $cp_cpu_ms ms"
echo "median dbclean:    wall $clean_ms ms, cpu $clean_cpu_ms ms"
awk -v c="$clean_ms" -v p="$cp_ms" -v cc="$clean_cpu_ms" -v pc="$cp_cpu_ms" \
    'BEGIN { printf "ratio:             wall %.2f x cp, cpu %.2f x cp\n", c / p, (pc > 0 ? cc / pc : 0) }'
awk -v k="$peak_kb" -v s="$size" 'BEGIN { printf "peak memory:       %.1f MB = %.2f x the file size\n", k / 1024, k * 1024 / s }'
