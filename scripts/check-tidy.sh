#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the root) over every source of the tools and
# the fuzz targets compiled in BUILD_DIR (default: build), side by side; fails
# on any finding and prints where.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)
root=$PWD
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build_dir/compile_commands.json" |
  grep -E "^$root/(common|format|dbmaint|dbclean|fuzz)/" | sort -u)
[ ${#files[@]} -gt 0 ] || { echo "no sources in $build_dir/compile_commands.json" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p "$build_dir" -j "$jobs" -quiet "${files[@]}" >"$log" 2>&1 || status=$?
grep -v -e '^[0-9]* warnings\? generated\.$' -e '^clang-tidy.* -quiet ' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above (status $status)" >&2
fi
exit "$status"
