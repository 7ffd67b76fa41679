#!/usr/bin/env bash
# Builds the dbclean libFuzzer target with clang (address and undefined-behaviour sanitizers)
# and, with a time limit in seconds as the first argument, runs it for that long on a corpus
# seeded with a small generated database.
#   fuzz/build_dbclean_fuzz.sh          build only -> build-fuzz/dbclean_fuzz
#   fuzz/build_dbclean_fuzz.sh 60       build, then fuzz for 60 seconds
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
mkdir -p "$out/corpus"
flags=(-std=c++20 -O1 -g -Wall -Wextra -DSDS_VERSION='"fuzz"' -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Idbclean -Itests/dbclean)
# The plain cleaner of the tests serves as an oracle.
sources=(tests/dbclean/literal_cleaner.cpp)
for source in dbclean/*.cpp; do
    [[ "$source" == dbclean/main.cpp ]] || sources+=("$source")
done
clang++ "${flags[@]}" fuzz/dbclean_fuzz.cpp "${sources[@]}" -o "$out/dbclean_fuzz"
echo "built $out/dbclean_fuzz"
if [[ $# -ge 1 ]]; then
    if [[ ! -f "$out/corpus/seed.sds" ]]; then
        clang++ -std=c++20 -O1 bench/generate_database.cpp -o "$out/generate_database"
        "$out/generate_database" "$out/corpus/seed.sds" 0.02 > /dev/null
    fi
    "$out/dbclean_fuzz" -max_total_time="$1" -max_len=65536 "$out/corpus"
fi
