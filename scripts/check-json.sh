#!/usr/bin/env bash
# Checks every JSON document in FOLDER (the tests leave the documents they
# write there when SDS_JSON_DIR names it) against docs/sds.schema.json with a
# real JSON Schema validator, and parses each with a second parser (jq).
#   scripts/check-json.sh FOLDER                      the documents already there
#   scripts/check-json.sh FOLDER DBMAINT DATABASE...  first writes the JSON of
#                                                     each database into FOLDER
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir=${1:?usage: scripts/check-json.sh FOLDER [DBMAINT DATABASE...]}
shift
if [ $# -gt 0 ]; then
  dbmaint=$1
  shift
  mkdir -p "$dir"
  for database in "$@"; do
    # Named after its folder too: the examples and the seed corpus share names.
    name="$(basename "$(dirname "$database")")-$(basename "$database")"
    "$dbmaint" --json "$database" "$dir/${name%.*}.json" >/dev/null
  done
fi
shopt -s nullglob
documents=("$dir"/*.json)
if [ ${#documents[@]} -eq 0 ]; then
  echo "no JSON documents in $dir" >&2
  exit 1
fi
source "$root/scripts/system-python.sh"
python=$(system_python jsonschema) || {
  echo "no python3 with jsonschema (Debian: python3-jsonschema)" >&2
  exit 1
}
"$python" "$root/scripts/check-json.py" "$root/docs/sds.schema.json" "${documents[@]}"
for document in "${documents[@]}"; do
  jq empty "$document"
done
echo "${#documents[@]} JSON documents parse and follow the schema"
