#!/usr/bin/env bash
# Times every mode of both tools on generated databases against copying the same file with cp,
# in one run and interleaved (each command after a sync), and reports medians, ratios to the
# copy, each mode against its yardstick as the median of its ratios run by run, peak memory as a
# ratio to the file size, and how the times grow from size to size.
# dbmaint --diff is timed against the file's own clean (diff-clean) and against a copy with one
# object in a hundred edited (diff-edit); its yardstick is two --check runs, and its peak
# memory is a ratio to the two files together. dbmaint --json is timed against a flushed copy
# of a file the size of its document (json-copy); dbmaint --from-json reads that document back
# and is timed against --json and against Boost.JSON's parser keeping nothing over the same
# document (json-floor), its peak memory against the document plus 1.3 x the database;
# a document of a campaign of one-letter missions as large as the database, by its peak memory.
# dbmaint --salvage is timed on the database itself
# (salvage) and on a copy with 16 bytes overwritten every megabyte (salvage-damaged), both
# against the clean.
# Usage: bench/run_dbmaint_bench.sh [BUILD_DIR] [RUNS] [MEGABYTES...]   (default: build 5 10 100)
# BUILD_DIR must be configured with -DSDS_BUILD_BENCH=ON (it holds dbmaint_bench_gen and
# dbmaint_bench_edit).
set -euo pipefail

build_dir=$(cd "${1:-build}" && pwd)
runs=${2:-5}
shift $(($# > 2 ? 2 : $#))
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(10 100)
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# cp+sync is a copy that is on the disk when it ends, as every output of the tools is
# (they flush each file to the disk before moving it into place): the floor of a safe write.
modes=(cp cp+sync clean edit report json json-copy from-json json-floor page check diff-clean
       diff-edit salvage salvage-damaged dbclean)

# The command of a mode, run in $work on db.sds.
run_mode() {
    case $1 in
        cp) cp db.sds copy.sds ;;
        cp+sync) cp db.sds copy.sds && sync copy.sds ;;
        clean) printf 'C\n' | "$build_dir/dbmaint" db.sds report.txt out.sds ;;
        edit) printf 'E\nQ\n' | "$build_dir/dbmaint" db.sds report.txt out.sds ;;
        report) printf 'R\n15000\n' | "$build_dir/dbmaint" db.sds report.txt ;;
        json) "$build_dir/dbmaint" --json db.sds out.json ;;
        json-copy) cp doc.json copy.json && sync copy.json ;;
        from-json) "$build_dir/dbmaint" --from-json doc.json out.sds ;;
        json-floor) "$build_dir/dbmaint_bench_json_floor" doc.json ;;
        page) "$build_dir/dbmaint" --page db.sds page.html ;;
        check) "$build_dir/dbmaint" --check db.sds || true ;;
        diff-clean) "$build_dir/dbmaint" --diff db.sds clean.sds || true ;;
        diff-edit) "$build_dir/dbmaint" --diff db.sds edited.sds || true ;;
        salvage) "$build_dir/dbmaint" --salvage db.sds out.sds ;;
        salvage-damaged) "$build_dir/dbmaint" --salvage damaged.sds out.sds || [[ $? == 1 ]] ;;
        dbclean) (cd cleaner && "$build_dir/dbclean" < /dev/null) ;;
    esac
}
export -f run_mode
export build_dir

elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The bytes a mode reads: both files for a comparison, else the database.
files_of() {
    case $1 in
        diff-clean) echo $(($(stat -c %s db.sds) + $(stat -c %s clean.sds))) ;;
        diff-edit) echo $(($(stat -c %s db.sds) + $(stat -c %s edited.sds))) ;;
        *) stat -c %s db.sds ;;
    esac
}

# What a mode is measured against: a mode that writes against the flushed copy, --check
# against the plain copy, --diff against two --check runs, --json against a flushed copy of its
# document, --from-json against --json, --salvage against the clean.
yardstick_of() {
    case $1 in
        cp | cp+sync | json-copy | json-floor) echo "" ;;
        check) echo "cp 1" ;;
        diff-*) echo "check 2" ;;
        json) echo "json-copy 1" ;;
        from-json) echo "json 1" ;;
        salvage*) echo "clean 1" ;;
        *) echo "cp+sync 1" ;;
    esac
}

# The median of the ratios run by run (run i of the mode against run i of its yardstick, times
# the factor): pairing keeps a ratio steady when the machine's speed drifts during the runs.
paired_ratio() {
    local -a a=(${times[$1]}) b=(${times[$2]})
    local -a ratios=()
    for ((i = 0; i < ${#a[@]}; i++)); do
        ratios+=("$(awk -v x="${a[i]}" -v y="${b[i]}" -v f="$3" 'BEGIN { printf "%.4f", x / (f * y) }')")
    done
    printf '%.2f' "$(median "${ratios[@]}")"
}

declare -A median_ms
for mb in "${sizes[@]}"; do
    "$build_dir/dbmaint_bench_gen" db.sds "$mb" > /dev/null
    size=$(stat -c %s db.sds)
    printf 'C\n' | "$build_dir/dbmaint" db.sds report.txt clean.sds > /dev/null
    "$build_dir/dbmaint_bench_edit" db.sds edited.sds > /dev/null
    "$build_dir/dbmaint" --json db.sds doc.json > /dev/null
    cp db.sds damaged.sds
    for ((at = 1048576 + 4099; at + 16 < size; at += 1048576)); do
        head -c 16 /dev/zero | tr '\0' '\377' | dd of=damaged.sds bs=1 seek="$at" conv=notrunc status=none
    done
    mkdir -p cleaner && ln -f db.sds cleaner/Qrv7Spd.sds
    cat db.sds > /dev/null  # every contender starts from a warm page cache
    declare -A times=()
    for ((i = 0; i < runs; i++)); do
        for mode in "${modes[@]}"; do
            rm -f copy.sds copy.json out.sds report.txt out.json page.html cleaner/Qrv7Spd.out
            sync
            t0=$EPOCHREALTIME
            run_mode "$mode" > /dev/null
            t1=$EPOCHREALTIME
            times[$mode]+="$(elapsed_ms "$t0" "$t1") "
        done
    done
    echo "== $mb MB: $size bytes, $runs runs of each, interleaved"
    printf '%-10s %10s %8s %14s %10s %8s\n' mode "median ms" "x cp" "x yardstick" "peak MB" "x size"
    cp_ms=$(median ${times[cp]})
    for mode in "${modes[@]}"; do
        ms=$(median ${times[$mode]})
        median_ms[$mode,$mb]=$ms
        peak="-" ratio="-"
        if [[ $mode != cp* && $mode != json-copy ]]; then
            rm -f out.sds report.txt out.json page.html cleaner/Qrv7Spd.out
            /usr/bin/time -f "%M" -o peak.txt bash -c "run_mode $mode" > /dev/null 2>&1 || true
            kb=$(tail -n 1 peak.txt)
            peak=$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')
            ratio=$(awk -v k="$kb" -v s="$(files_of "$mode")" 'BEGIN { printf "%.2f", k * 1024 / s }')
        fi
        against="-"
        read -r yardstick factor <<<"$(yardstick_of "$mode")"
        if [[ -n $yardstick ]]; then
            against="$(paired_ratio "$mode" "$yardstick" "$factor") $yardstick"
            [[ $factor == 1 ]] || against="${against/ / x$factor }"
        fi
        printf '%-10s %10s %8s %14s %10s %8s\n' "$mode" "$ms" \
            "$(awk -v a="$ms" -v b="$cp_ms" 'BEGIN { printf "%.2f", a / b }')" "$against" "$peak" "$ratio"
    done
    doc_size=$(stat -c %s doc.json)
    echo "json: $(paired_ratio json json-copy 1) x a flushed copy of its document (target 1.5)," \
        "the document $(awk -v d="$doc_size" -v s="$size" 'BEGIN { printf "%.2f", d / s }') x the database"
    rm -f out.sds
    /usr/bin/time -f "%M" -o peak.txt "$build_dir/dbmaint" --from-json doc.json out.sds > /dev/null
    echo "from-json: $(paired_ratio from-json json 1) x --json (target 2), peak memory" \
        "$(awk -v k="$(tail -n 1 peak.txt)" -v d="$doc_size" -v s="$size" \
            'BEGIN { printf "%.2f", k * 1024 / (d + 1.3 * s) }') x the document + 1.3 x the database (target 1)"
    echo "from-json: $(paired_ratio from-json json-floor 1) x Boost.JSON's parser keeping nothing" \
        "over the same document (target 1.5)"
    # A campaign of one-letter missions as large as the database: the import holds each list
    # of texts about as compactly as the file does.
    python3 - doc.json missions.json "$size" <<'PY'
import shutil, sys
source, target, megabytes = sys.argv[1], sys.argv[2], int(sys.argv[3])
count = megabytes * 1000000 // 5
with open(source, "rb") as f, open(target, "wb") as out:
    head = f.read(1 << 20)
    begin = head.index(b'"missions":[')
    end = head.index(b"]", begin)
    out.write(head[:begin] + b'"missions":["a"')
    for written in range(1, count, 1000000):
        out.write(b',"a"' * min(1000000, count - written))
    out.write(head[end:])
    shutil.copyfileobj(f, out, 1 << 20)
PY
    rm -f out.sds
    /usr/bin/time -f "%M" -o peak.txt "$build_dir/dbmaint" --from-json missions.json out.sds > /dev/null
    echo "from-json of one-letter missions: peak memory" \
        "$(awk -v k="$(tail -n 1 peak.txt)" -v s="$(stat -c %s out.sds)" \
            'BEGIN { printf "%.2f", k * 1024 / s }') x the database written"
    rm -f missions.json
    "$build_dir/dbmaint" --page db.sds page.html > /dev/null
    echo "page: $(stat -c %s page.html) bytes for $(grep -c '^<tr><td class="number">[0-9]*</td><td>' page.html) leaderboard and shipyard rows"
    echo "salvage: $(paired_ratio salvage clean 1) x the clean (target 1.2)," \
        "salvage-damaged: $(paired_ratio salvage-damaged clean 1) x the clean (target 2)"
    for mode in diff-clean diff-edit; do
        echo "$mode: $(paired_ratio "$mode" check 2) x two --check runs (target 1.5)," \
            "peak memory x the two files (target 1.5) as above"
    done
    unset times
done

if [[ ${#sizes[@]} -gt 1 ]]; then
    echo "== growth of the median time, per size step (1.00 = linear)"
    for ((k = 1; k < ${#sizes[@]}; k++)); do
        a=${sizes[k - 1]} b=${sizes[k]}
        line="$a -> $b MB:"
        for mode in "${modes[@]}"; do
            line+=" $mode $(awk -v x="${median_ms[$mode,$a]}" -v y="${median_ms[$mode,$b]}" \
                -v p="$a" -v q="$b" 'BEGIN { printf "%.2f", (y / x) / (q / p) }')"
        done
        echo "$line"
    done
fi
