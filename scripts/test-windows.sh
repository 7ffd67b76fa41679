#!/usr/bin/env bash
# Cross-builds both tools for 64-bit Windows (build-windows/dbmaint.exe,
# build-windows/dbclean.exe), runs both test suites under Wine and packs the
# release zip (build-windows/sds-tools-<version>-win64.zip).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DSDS_REQUIRE_TESTS=ON -DSDS_WERROR=ON
cmake --build build-windows -j "$jobs"

# A Wine setup of its own, made once before the tests start side by side.
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
"$wine" wineboot --init >/dev/null 2>&1 || true
ctest --test-dir build-windows --output-on-failure -j "$jobs"
# A Windows console, as Wine gives one on a terminal: names and texts typed and shown through
# the wide console calls.
python3 tests/windows/console_at_a_terminal.py "$wine" build-windows/dbmaint.exe examples/multiplayer.sds
# A JSON document and the database it describes, named with a blank and letters outside ASCII.
tests/windows/json_round_trip.sh "$wine" build-windows/dbmaint.exe examples/multiplayer.sds
# A name typed at a prompt arrives in the console's code page, which cannot hold Cyrillic or
# Chinese names on an English system: the tests of such names run again with Wine set up as
# a Russian and as a Chinese system, where every one of them must run.
for locale in ru_RU.UTF-8 zh_CN.UTF-8; do
  for tests in dbmaint_tests dbclean_tests; do
    log=$(LC_ALL=$locale "$wine" "build-windows/$tests.exe" --gtest_filter='*NonAscii*' --gtest_brief=1 2>&1) || {
      echo "$log" >&2
      exit 1
    }
    if [ "$locale" = zh_CN.UTF-8 ] && grep -q SKIPPED <<<"$log"; then
      echo "$log" >&2
      echo "$tests: a name test was skipped as on a Chinese system" >&2
      exit 1
    fi
  done
done
"$(dirname "$wine")/wineserver" -k 2>/dev/null || wineserver -k 2>/dev/null || true

(cd build-windows && cpack -G ZIP >/dev/null)
ls build-windows/*-win64.zip
