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
"$(dirname "$wine")/wineserver" -k 2>/dev/null || wineserver -k 2>/dev/null || true

(cd build-windows && cpack -G ZIP >/dev/null)
ls build-windows/*-win64.zip
