#!/usr/bin/env bash
# Checks every SVG picture in the folder given (the tests leave the pictures
# they draw there when SDS_PICTURE_DIR names it): each must be well-formed XML
# and render with a real SVG renderer.
set -euo pipefail
dir=${1:?usage: scripts/check-pictures.sh FOLDER}
shopt -s nullglob
pictures=("$dir"/*.svg)
if [ ${#pictures[@]} -eq 0 ]; then
  echo "no pictures in $dir" >&2
  exit 1
fi
for picture in "${pictures[@]}"; do
  xmllint --noout "$picture"
  rsvg-convert -o "${picture%.svg}.png" "$picture"
done
echo "${#pictures[@]} pictures are well-formed and render"
