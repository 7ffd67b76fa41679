#!/usr/bin/env bash
# dbmaint.exe --json and --from-json under Wine, with names that hold a blank and
# letters outside ASCII: the document of the example, read back, writes the
# example byte for byte; a broken document is refused with status 3 and
# nothing is written.
#
# Usage: json_round_trip.sh WINE DBMAINT_EXE EXAMPLE_SDS
set -euo pipefail

wine=$1
exe=$(realpath "$2")
example=$(realpath "$3")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
# Wine reads the command line in the terminal's characters.
export LC_ALL=C.UTF-8

failed() {
  echo "FAILED: $*" >&2
  exit 1
}

# Runs dbmaint.exe with the arguments and checks the status it ends with.
expect_status() {
  local expected=$1 status=0
  shift
  output=$("$wine" "$exe" "$@" 2>&1) || status=$?
  [ "$status" -eq "$expected" ] || failed "dbmaint.exe $* ended with $status, not $expected:
$output"
}

input="příklad ä.sds"
document="kampaň ü.json"
database="Ωmega šance.sds"
cp "$example" "$input"

expect_status 0 --json "$input" "$document"
[ -s "$document" ] || failed "--json wrote no document"
expect_status 0 --from-json "$document" "$database"
cmp "$example" "$database" || failed "the database read back from $document is not the example"
[ -s camp.info ] && [ -s version.info ] || failed "no camp.info and version.info were written"

rm camp.info version.info "$database"
sed 's/"prestige":200/"prestige":"lots"/' "$document" >"broken ü.json"
expect_status 3 --from-json "broken ü.json" "$database"
grep -q 'objects\[0\].prestige: "lots" is not a whole number' <<<"$output" ||
  failed "the broken document's problem was not named:
$output"
[ ! -e "$database" ] && [ ! -e camp.info ] && [ ! -e version.info ] ||
  failed "a file was written from the broken document"
echo "dbmaint.exe --json and --from-json: passed"
