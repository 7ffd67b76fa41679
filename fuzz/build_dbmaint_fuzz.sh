#!/usr/bin/env bash
# Builds the dbmaint reader fuzz target with clang's libFuzzer and runs it on
# the example databases: fuzz/build_dbmaint_fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
mkdir -p "$out/corpus-dbmaint"
cp examples/*.sds "$out/corpus-dbmaint/"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Idbmaint -DSDS_VERSION='"fuzz"' \
  fuzz/dbmaint_read_fuzz.cpp dbmaint/core/*.cpp dbmaint/report/*.cpp dbmaint/edit/*.cpp \
  -o "$out/dbmaint_read_fuzz"
"$out/dbmaint_read_fuzz" -max_total_time="${1:-60}" "$out/corpus-dbmaint"
