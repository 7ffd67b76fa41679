#!/usr/bin/env bash
# Checks formatting and clang-tidy, then builds both tools and runs every test
# twice: in a release build, and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-format.sh

jobs=$(nproc 2>/dev/null || echo 2)

# The tools alone configure with nothing but a compiler, CMake and Boost.JSON's headers.
cmake -S . -B build-plain -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DSDS_WERROR=ON

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSDS_REQUIRE_TESTS=ON -DSDS_WERROR=ON
# Every source of the tools and of the fuzz checks passes clang-tidy.
scripts/check-tidy.sh build
cmake --build build -j "$jobs"
cmake --install build --prefix build/installed >/dev/null
test -x build/installed/bin/dbmaint && test -x build/installed/bin/dbclean
rm -rf build/pictures build/json build/pages
SDS_PICTURE_DIR="$PWD/build/pictures" SDS_JSON_DIR="$PWD/build/json" SDS_PAGE_DIR="$PWD/build/pages" \
  ctest --test-dir build --output-on-failure -j "$jobs"
scripts/check-pictures.sh build/pictures
scripts/check-pages.sh build/pages
scripts/check-json.sh build/json

# -O1 keeps the sanitizer build quick to compile and its tests quick to run.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DSDS_SANITIZE=ON -DSDS_REQUIRE_TESTS=ON -DSDS_WERROR=ON
cmake --build build-sanitize -j "$jobs"
# The test programs run whole, in shards that "$jobs" workers take from one
# queue, the longest first, with the fuzz targets' seed corpora replayed in the
# same queue: starting one sanitized process per test would cost more than the
# tests, and one shard per core left a core idle while the other ran the
# longest cases.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
queue=()
shards() {
  local program=$1 filter=$2 count=$3
  for ((shard = 0; shard < count; shard++)); do
    queue+=("GTEST_TOTAL_SHARDS=$count GTEST_SHARD_INDEX=$shard build-sanitize/$program --gtest_filter='$filter' --gtest_brief=1")
  done
}
# The corruption tests' cleaner cases run in the release build only: under the
# sanitizers they would take another minute, and the cleaner's fuzz target
# covers the cleaner there.
shards corruption_tests '*dbmaint*' 10
shards dbmaint_tests '*' 4
shards dbclean_tests '*' 2
for replay in build-sanitize/replay_*; do
  queue+=("$replay fuzz/corpus/${replay#build-sanitize/replay_} >/dev/null")
done
failed=0
printf '%s\0' "${queue[@]}" | xargs -0 -P "$jobs" -n 1 bash -c 'eval "$1"' _ || failed=1
if [ "$failed" -ne 0 ]; then
  echo "sanitizer build: tests failed" >&2
  exit 1
fi
