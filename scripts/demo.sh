#!/usr/bin/env bash
# Sets up, builds, and cleans the example database shipped in examples/:
# the cleaned database and its camp.info and version.info land in demo/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target dbmaint dbclean

mkdir -p demo
cp examples/multiplayer.sds demo/
cd demo
echo C | ../build/dbmaint multiplayer.sds unused.txt cleaned.sds
echo
echo "Cleaned database: demo/cleaned.sds ($(wc -c < cleaned.sds) of $(wc -c < multiplayer.sds) bytes)"
